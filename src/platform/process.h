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

// For the program's end (EndProgram), which stops every other thread wherever it
// is: starts under way on other threads may finish, for at most boundMs, and from
// now on no start begins (a thread that asks for one waits for the end). A start
// cut off halfway leaves a process that was made but never set going, for good.
void FinishProcessStarts(unsigned boundMs);

}  // namespace platform
