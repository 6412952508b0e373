#include <windows.h>

#include "platform/game_window.h"
#include "platform/window_handle_win.h"

namespace platform {

bool WindowExists(WindowHandle window) { return window != 0 && IsWindow(ToHwnd(window)); }

WindowHandle ForegroundWindow() { return FromHwnd(GetForegroundWindow()); }

}  // namespace platform
