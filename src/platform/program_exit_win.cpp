#include <windows.h>

#include "platform/process.h"
#include "platform/program_exit.h"

namespace platform {

void EndProgram(unsigned exitCode) {
  // A helper the fishing thread is starting right now gets to be set going: the
  // end stops that thread wherever it is. Starting one takes milliseconds; the
  // bound only keeps a stuck start from holding the program open.
  FinishProcessStarts(10000);
  ExitProcess(exitCode);
}

}  // namespace platform
