// A stand-in for Kestrel.exe and Osprey.exe that delivers nothing and appends one
// line about how it was started to the file named by TRAWLEX_STAND_IN_LOG:
//   <its own path>|<its command line>|<startup flags>|<show state>|<console or none>
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const std::wstring& w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string s(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), &s[0], n, nullptr,
                      nullptr);
  return s;
}

}  // namespace

int wmain() {
  wchar_t logPath[MAX_PATH];
  if (!GetEnvironmentVariableW(L"TRAWLEX_STAND_IN_LOG", logPath, MAX_PATH)) return 3;
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  STARTUPINFOW startup{};
  GetStartupInfoW(&startup);
  const std::string line = Utf8(std::wstring(self, n)) + "|" + Utf8(GetCommandLineW()) + "|" +
                           std::to_string(startup.dwFlags) + "|" +
                           std::to_string(startup.wShowWindow) + "|" +
                           (GetConsoleCP() != 0 ? "console" : "none") + "\n";
  HANDLE log = CreateFileW(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) return 4;
  DWORD written = 0;
  WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(log);
  return 0;
}
