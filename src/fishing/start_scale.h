// How much the system stretches the game's window, as Start learns it once it has
// found the bar on it.
#pragma once

#include "core/game_scale.h"
#include "core/types.h"

// The stretch of the window that shows the bar at barLeftEnd, from what the
// system tells of it (platform::ReadGameWindowDpi).
GameScale StartScale(WindowHandle game, Point barLeftEnd);
