/*
 * Walks the Z-order downwards with GetWindow, recording each window's handle, visibility and
 * owner, and reading the title only where both tests pass.
 */
#include <windows.h>

#include "platform/top_level_windows.h"
#include "platform/window_handle_win.h"

namespace platform {

std::vector<TopLevelWindow> TopLevelWindows(WindowHandle start) {
  std::vector<TopLevelWindow> windows;
  HWND h = start ? GetWindow(ToHwnd(start), GW_HWNDFIRST) : GetTopWindow(nullptr);
  for (; h; h = GetWindow(h, GW_HWNDNEXT)) {
    TopLevelWindow w;
    w.handle = FromHwnd(h);
    w.visible = IsWindowVisible(h) != FALSE;
    w.owner = FromHwnd(GetWindow(h, GW_OWNER));
    if (w.visible && !w.owner) {
      wchar_t title[kMaxTitleLength + 1] = {};
      const int length = GetWindowTextW(h, title, kMaxTitleLength + 1);
      // The length excludes the terminator and is 0 for an empty title or a failure; a
      // 300-character title arrives as 255.
      w.title.assign(title, length > 0 ? static_cast<std::size_t>(length) : 0);
    }
    windows.push_back(std::move(w));
  }
  return windows;
}

}  // namespace platform
