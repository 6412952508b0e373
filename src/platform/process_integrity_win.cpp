#include <windows.h>

#include <vector>

#include "platform/process_integrity.h"
#include "platform/window_handle_win.h"

namespace platform {

namespace {

std::optional<IntegrityLevel> TokenIntegrity(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return std::nullopt;
  // The label's SID follows the structure; the first call asks for the size.
  // Windows XP knows no such class and fails both calls.
  DWORD size = 0;
  GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
  std::optional<IntegrityLevel> level;
  if (size >= sizeof(TOKEN_MANDATORY_LABEL)) {
    std::vector<unsigned char> buffer(size);
    auto* label = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer.data());
    if (GetTokenInformation(token, TokenIntegrityLevel, label, size, &size)) {
      const UCHAR count = *GetSidSubAuthorityCount(label->Label.Sid);
      if (count > 0) level = *GetSidSubAuthority(label->Label.Sid, count - 1u);
    }
  }
  CloseHandle(token);
  return level;
}

}  // namespace

std::optional<IntegrityLevel> WindowProcessIntegrity(WindowHandle window) {
  DWORD id = 0;
  GetWindowThreadProcessId(ToHwnd(window), &id);
  if (id == 0) return std::nullopt;
  // The least access that opens the token, and one that a process of a higher
  // level still grants. Windows XP knows no such right and refuses it.
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (!process) return std::nullopt;
  const std::optional<IntegrityLevel> level = TokenIntegrity(process);
  CloseHandle(process);
  return level;
}

std::optional<IntegrityLevel> OwnIntegrity() { return TokenIntegrity(GetCurrentProcess()); }

}  // namespace platform
