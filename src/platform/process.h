// Starting helper programs.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The folder this program was started from, with a trailing backslash; nothing
// when the program's path cannot be learnt whole.
std::optional<std::wstring> ProgramDirectory();

// Starts the program at exePath with the given command line, its window hidden
// and no handles inherited; does not wait for it. A failure passes unnoticed.
void StartHiddenProcess(const std::wstring& exePath, const std::wstring& commandLine);

}  // namespace platform
