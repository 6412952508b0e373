/*
 * Runs a thread's work, then the optional self-delete.
 */
#include "platform/thread.h"

void TThread::Run(TThread* self) {
  self->Execute();
  // Read after Execute, so the work itself may still set it.
  if (self->FreeOnTerminate) delete self;
}
