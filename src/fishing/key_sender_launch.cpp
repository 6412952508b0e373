#include "fishing/key_sender_launch.h"

#include <optional>

#include "platform/process.h"

std::wstring KeySenderCommandLine(const std::wstring& program, WindowHandle window, GameKey key) {
  return program + L" -" + std::to_wstring(window) + L" -" + std::to_wstring(key);
}

void StartKeySender(const std::wstring& program, WindowHandle window, GameKey key) {
  // The full path keeps the system from searching the current folder and PATH,
  // where a stray program of the same name could be found first. Without our own
  // folder there is no full path, and no start: the key is lost as with a
  // missing companion.
  const std::optional<std::wstring> folder = platform::ProgramDirectory();
  if (!folder) return;
  platform::StartHiddenProcess(*folder + program, KeySenderCommandLine(program, window, key));
}
