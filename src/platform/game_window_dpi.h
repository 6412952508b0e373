// What Start learns of the game's window once it has found the bar on it.
#pragma once

#include "core/game_scale.h"
#include "core/types.h"

namespace platform {

// The DPIs of the game window and of the monitor that shows the point p, and the
// system's. The calls newer than Windows XP are looked up at run time: where the
// system lacks one, its value stays 0.
GameWindowDpi ReadGameWindowDpi(WindowHandle window, Point p);

}  // namespace platform
