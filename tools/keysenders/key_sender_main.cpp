#include "key_sender_main.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "key_sender_command.h"

namespace {

// Window handles keep their low 32 bits across 32- and 64-bit processes, and a
// 64-bit process gets a 32-bit one back by sign extension.
HWND HandleFrom32Bits(std::uint32_t window) {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(window)));
}

}  // namespace

int RunKeySender(int argc, wchar_t** argv, Delivery delivery) {
  KeySenderCommand command;
  std::string error;
  if (!ParseKeySenderCommand(std::vector<std::wstring>(argv + 1, argv + argc), command, error)) {
    std::fprintf(stderr, "%ls: %s\n", argc > 0 ? argv[0] : L"key sender", error.c_str());
    return 2;
  }
  const HWND window = HandleFrom32Bits(command.window);
  if (delivery == Delivery::Send) {
    SendMessageW(window, WM_KEYDOWN, command.key, 0);
    SendMessageW(window, WM_KEYUP, command.key, 0);
  } else {
    PostMessageW(window, WM_KEYDOWN, command.key, 0);
    PostMessageW(window, WM_KEYUP, command.key, 0);
  }
  return 0;
}
