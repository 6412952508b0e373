#include "platform/window_handle_win.h"
#include "platform/window_messages.h"

namespace platform {

void SendWindowMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                       std::uint32_t lParam) {
  SendMessageW(ToHwnd(window), message, wParam, static_cast<LPARAM>(lParam));
}

void PostWindowMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                       std::uint32_t lParam) {
  PostMessageW(ToHwnd(window), message, wParam, static_cast<LPARAM>(lParam));
}

}  // namespace platform
