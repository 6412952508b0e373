#include "support/test_thread.h"

#include <cstdlib>

namespace {

DWORD WINAPI RunWork(void* param) {
  (*static_cast<std::function<void()>*>(param))();
  return 0;
}

}  // namespace

void TestThread::Start(std::function<void()> work) {
  Join();
  work_ = std::move(work);
  handle_ = CreateThread(nullptr, 0, RunWork, &work_, 0, nullptr);
  // A test whose thread never ran would wait on it forever or pass unseen.
  if (!handle_) std::abort();
}

void TestThread::Join() {
  if (!handle_) return;
  WaitForSingleObject(handle_, INFINITE);
  CloseHandle(handle_);
  handle_ = nullptr;
}
