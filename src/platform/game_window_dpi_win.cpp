#include <windows.h>

#include "platform/game_window_dpi.h"
#include "platform/window_handle_win.h"

namespace platform {

namespace {

// Declared here: they exist only from Windows 8.1 (the monitor's DPI) and
// Windows 10 1607 (a window's), and the program still runs on XP and 7.
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetWindowDpiAwarenessContextFn = HANDLE(WINAPI*)(HWND);
using GetAwarenessFromDpiAwarenessContextFn = int(WINAPI*)(HANDLE);

constexpr int kEffectiveDpi = 0;        // MDT_EFFECTIVE_DPI
constexpr int kPerMonitorDpiAware = 2;  // DPI_AWARENESS_PER_MONITOR_AWARE

template <typename Fn>
Fn Lookup(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

// shcore.dll is a system library: taken from the system folder only, never
// from the program's or the current one.
HMODULE Shcore() {
  static const HMODULE module =
      LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return module;
}

}  // namespace

GameWindowDpi ReadGameWindowDpi(WindowHandle window, Point p) {
  GameWindowDpi dpi;
  const HWND hwnd = ToHwnd(window);
  // This program is DPI aware: the screen's context tells it the true one.
  if (HDC screen = GetDC(nullptr)) {
    dpi.systemDpi = static_cast<std::uint32_t>(GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);
  }
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");

  static const auto getDpiForMonitor = Lookup<GetDpiForMonitorFn>(Shcore(), "GetDpiForMonitor");
  UINT x = 0;
  UINT y = 0;
  if (getDpiForMonitor &&
      SUCCEEDED(getDpiForMonitor(MonitorFromPoint(POINT{p.x, p.y}, MONITOR_DEFAULTTONEAREST),
                                 kEffectiveDpi, &x, &y)))
    dpi.monitorDpi = x;

  static const auto getDpiForWindow = Lookup<GetDpiForWindowFn>(user32, "GetDpiForWindow");
  if (getDpiForWindow) dpi.windowDpi = getDpiForWindow(hwnd);

  static const auto awarenessContext =
      Lookup<GetWindowDpiAwarenessContextFn>(user32, "GetWindowDpiAwarenessContext");
  static const auto awarenessOf =
      Lookup<GetAwarenessFromDpiAwarenessContextFn>(user32, "GetAwarenessFromDpiAwarenessContext");
  if (awarenessContext && awarenessOf)
    dpi.perMonitorAware = awarenessOf(awarenessContext(hwnd)) == kPerMonitorDpiAware;
  return dpi;
}

}  // namespace platform
