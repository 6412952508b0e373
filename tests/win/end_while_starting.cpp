// Starts the Kestrel.exe beside it over and over on threads of its own, and ends
// the whole program as Trawlex ends (EndProgram, with those threads still going)
// once they have made the given number of starts: most likely in the middle of
// more. Several threads, where Trawlex has one, make a start cut off more likely.
//   end_while_starting.exe STARTS
#include <windows.h>

#include <atomic>
#include <cwchar>
#include <string>

#include "platform/process.h"
#include "platform/program_exit.h"

namespace {

std::wstring helper;
std::atomic<long> started{0};

DWORD WINAPI StartOverAndOver(void*) {
  for (;;) {
    platform::StartHiddenProcess(helper, L"Kestrel.exe -0 -115");
    ++started;
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const long starts = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 1;
  helper = platform::ProgramDirectory().value_or(L"") + L"Kestrel.exe";
  for (int i = 0; i < 6; ++i)
    if (!CreateThread(nullptr, 0, StartOverAndOver, nullptr, 0, nullptr)) return 2;
  while (started.load() < starts) Sleep(1);
  platform::EndProgram(0);
}
