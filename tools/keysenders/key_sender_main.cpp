#include "key_sender_main.h"

#include <windows.h>

#include <cstdio>

#include "key_sender_command.h"
#include "platform/window_handle_win.h"

int RunKeySender(int argc, wchar_t** argv, Delivery delivery) {
  KeySenderCommand command;
  std::string error;
  if (!ParseKeySenderCommand(std::vector<std::wstring>(argv + 1, argv + argc), command, error)) {
    std::fprintf(stderr, "%ls: %s\n", argc > 0 ? argv[0] : L"key sender", error.c_str());
    return 2;
  }
  const HWND window = ToHwnd(command.window);
  if (delivery == Delivery::Send) {
    SendMessageW(window, WM_KEYDOWN, command.key, 0);
    SendMessageW(window, WM_KEYUP, command.key, 0);
  } else {
    PostMessageW(window, WM_KEYDOWN, command.key, 0);
    PostMessageW(window, WM_KEYUP, command.key, 0);
  }
  return 0;
}
