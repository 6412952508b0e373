// What the fishing thread asks of the game's window while it plays.
#pragma once

#include "core/types.h"

namespace platform {

// The window still exists; 0 never does.
bool WindowExists(WindowHandle window);

// The window that receives the keyboard and the user's clicks now; 0 for none.
WindowHandle ForegroundWindow();

}  // namespace platform
