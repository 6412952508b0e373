#include <windows.h>

#include <vector>

#include "platform/process.h"

namespace platform {

std::wstring ProgramDirectory() {
  // The path may be longer than MAX_PATH; grow until it fits.
  std::vector<wchar_t> path(MAX_PATH);
  DWORD n = 0;
  while ((n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
             path.size() &&
         path.size() < 32768)
    path.resize(path.size() * 2);
  const std::wstring file(path.data(), n);
  return file.substr(0, file.find_last_of(L'\\') + 1);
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
