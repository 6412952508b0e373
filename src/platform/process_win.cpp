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

void StartHiddenProcess(const std::wstring& exePath, const std::wstring& commandLine) {
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  // CREATE_NO_WINDOW: a console helper gets no console window at all, not even a
  // hidden one, for each key.
  if (!CreateProcessW(exePath.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &started))
    return;
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
}

}  // namespace platform
