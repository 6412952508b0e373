#include <windows.h>

#include "platform/process.h"
#include "platform/program_exit.h"
#include "platform/synthetic_input.h"

namespace platform {

void EndProgram(unsigned exitCode) {
  // A key held down right now (key mode 3) is let up first: the system keeps a
  // key that no one releases down for good. The hold lasts 100 ms.
  FinishKeyHolds(300);
  // A helper the fishing thread is starting right now gets to be set going: the
  // end stops that thread wherever it is. Starting one takes milliseconds; the
  // bound only keeps a stuck start from holding the program open.
  FinishProcessStarts(10000);
  ExitProcess(exitCode);
}

}  // namespace platform
