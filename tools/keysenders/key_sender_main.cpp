#include "key_sender_main.h"

#include <windows.h>

#include <cstdio>

#include "key_sender_command.h"
#include "platform/window_handle_win.h"

namespace {

// How long Osprey waits for the window to handle each message. A hung game must
// not keep a companion alive, one more for every key; and the system's own
// test for a hung window (SMTO_ABORTIFHUNG) differs between systems, so the
// bound holds by itself.
constexpr UINT kSendBoundMs = 3000;

void SendBounded(HWND window, UINT message, WPARAM wParam) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, message, wParam, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kSendBoundMs,
                      &result);
}

}  // namespace

int RunKeySender(int argc, wchar_t** argv, Delivery delivery) {
  KeySenderCommand command;
  std::string error;
  if (!ParseKeySenderCommand(std::vector<std::wstring>(argv + 1, argv + argc), command, error)) {
    std::fprintf(stderr, "%ls: %s\n", argc > 0 ? argv[0] : L"key sender", error.c_str());
    return 2;
  }
  const HWND window = ToHwnd(command.window);
  if (delivery == Delivery::Send) {
    SendBounded(window, WM_KEYDOWN, command.key);
    SendBounded(window, WM_KEYUP, command.key);
  } else {
    PostMessageW(window, WM_KEYDOWN, command.key, 0);
    PostMessageW(window, WM_KEYUP, command.key, 0);
  }
  return 0;
}
