#include <windows.h>

#include "platform/game_window.h"
#include "platform/window_handle_win.h"

namespace platform {

bool WindowExists(WindowHandle window) { return window != 0 && IsWindow(ToHwnd(window)); }

WindowHandle ForegroundWindow() { return FromHwnd(GetForegroundWindow()); }

// This program is per-monitor DPI aware, and since Windows 8.1 the system answers
// such a caller in physical pixels for any window, a stretched one of another
// process too: the pixels that the screen reads take.
ClientArea ClientAreaOf(WindowHandle window) {
  ClientArea area;
  const HWND hwnd = ToHwnd(window);
  area.minimised = IsIconic(hwnd) != 0;
  POINT origin{0, 0};
  RECT client{};
  if (area.minimised || !ClientToScreen(hwnd, &origin) || !GetClientRect(hwnd, &client))
    return area;
  area.origin = {origin.x, origin.y};
  area.topLeft = area.origin;
  area.bottomRight = {origin.x + client.right, origin.y + client.bottom};
  return area;
}

WindowHandle TopLevelWindowAt(Point p) {
  const HWND at = WindowFromPoint(POINT{p.x, p.y});
  return FromHwnd(at ? GetAncestor(at, GA_ROOT) : nullptr);
}

bool IsOwnWindow(WindowHandle window) {
  DWORD process = 0;
  GetWindowThreadProcessId(ToHwnd(window), &process);
  return process != 0 && process == GetCurrentProcessId();
}

}  // namespace platform
