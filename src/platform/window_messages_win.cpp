#include "platform/window_handle_win.h"
#include "platform/window_messages.h"

namespace platform {

std::uint32_t SendWindowMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                std::uint32_t lParam) {
  // A refused message returns 0 and leaves its error; a handled one may return 0
  // too, and must not pass for refused by an error left from before.
  SetLastError(ERROR_SUCCESS);
  if (SendMessageW(ToHwnd(window), message, wParam, static_cast<LPARAM>(lParam)) != 0) return 0;
  return GetLastError();
}

std::uint32_t PostWindowMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                std::uint32_t lParam) {
  if (PostMessageW(ToHwnd(window), message, wParam, static_cast<LPARAM>(lParam))) return 0;
  return GetLastError();
}

}  // namespace platform
