#include <windows.h>

#include <vector>

#include "platform/process.h"

namespace platform {

std::optional<std::wstring> ProgramDirectory() {
  // The path may be longer than MAX_PATH; grow until it fits. A path cut short
  // fills the buffer (Windows XP sets no error for it, later systems set
  // ERROR_INSUFFICIENT_BUFFER); half a path must never pass for the folder.
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return std::nullopt;
    if (n < path.size() && GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
      const std::wstring file(path.data(), n);
      const std::size_t slash = file.find_last_of(L'\\');
      if (slash == std::wstring::npos) return std::nullopt;
      return file.substr(0, slash + 1);
    }
    if (path.size() >= 32768) return std::nullopt;  // longer than any path can be
    path.resize(path.size() * 2);
  }
}

namespace {

// Starts under way, and whether the program is ending. Every access is an
// interlocked one (a full barrier): a start either counts itself before the end
// looks, and is waited for, or sees the end and does not begin.
volatile LONG startsUnderWay = 0;
volatile LONG programEnding = 0;

void Start(const std::wstring& exePath, const std::wstring& commandLine) {
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  // DETACHED_PROCESS: a console helper gets no console at all, so no console host
  // process starts beside it for each key (with CREATE_NO_WINDOW one does, only
  // without a window).
  if (!CreateProcessW(exePath.c_str(), line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                      nullptr, nullptr, &startup, &started))
    return;
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
}

}  // namespace

void StartHiddenProcess(const std::wstring& exePath, const std::wstring& commandLine) {
  InterlockedIncrement(&startsUnderWay);
  if (InterlockedCompareExchange(&programEnding, 0, 0) != 0) {
    // The program is ending: this thread waits for the end, so that it cannot keep
    // the count from reaching nought by asking again and again.
    InterlockedDecrement(&startsUnderWay);
    Sleep(INFINITE);
  }
  Start(exePath, commandLine);
  InterlockedDecrement(&startsUnderWay);
}

void FinishProcessStarts(unsigned boundMs) {
  InterlockedExchange(&programEnding, 1);
  const DWORD begun = GetTickCount();
  while (InterlockedCompareExchange(&startsUnderWay, 0, 0) != 0 && GetTickCount() - begun < boundMs)
    Sleep(1);
}

}  // namespace platform
