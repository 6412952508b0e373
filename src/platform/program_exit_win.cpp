#include <windows.h>

#include "platform/program_exit.h"

namespace platform {

void EndProgram(unsigned exitCode) { ExitProcess(exitCode); }

}  // namespace platform
