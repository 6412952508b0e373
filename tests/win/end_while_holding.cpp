// Presses a key as key mode 3 does, on a thread of its own, and ends the whole
// program as Trawlex ends (EndProgram) the moment the system has the key down:
// in the middle of its hold.
//   end_while_holding.exe VIRTUAL-KEY
#include <windows.h>

#include <cwchar>

#include "fishing/keybd_event_input.h"
#include "platform/program_exit.h"

namespace {

GameKey key = 0;

DWORD WINAPI Press(void*) {
  PressKeyByKeybdEvent(key);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  key = static_cast<GameKey>(argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 0);
  if (key == 0 || !CreateThread(nullptr, 0, Press, nullptr, 0, nullptr)) return 2;
  const DWORD begun = GetTickCount();
  while ((GetAsyncKeyState(static_cast<int>(key)) & 0x8000) == 0) {
    if (GetTickCount() - begun > 10000) return 3;
    Sleep(1);
  }
  platform::EndProgram(0);
}
