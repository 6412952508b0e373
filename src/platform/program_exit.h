// Ending the whole program.
#pragma once

namespace platform {

// Ends the process with the given exit code at once: every other thread stops
// where it is, and no window of the program is destroyed first.
[[noreturn]] void EndProgram(unsigned exitCode);

}  // namespace platform
