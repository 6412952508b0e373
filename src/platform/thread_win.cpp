/*
 * Ties TThread to a Win32 thread whose entry point hands the object to Run.
 */
#include <windows.h>

#include "platform/thread.h"

struct ThreadAccess {
  static DWORD WINAPI Entry(LPVOID self) {
    TThread::Run(static_cast<TThread*>(self));
    return 0;
  }
};

TThread::TThread()
    : handle_(CreateThread(nullptr, 0, &ThreadAccess::Entry, this, CREATE_SUSPENDED, nullptr)) {}

TThread::~TThread() {
  // Closing the handle does not stop the thread, so a self-deleting object may do this on its own
  // thread.
  if (handle_) CloseHandle(handle_);
}

void TThread::Start() { ResumeThread(handle_); }
