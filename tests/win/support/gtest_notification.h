// GoogleTest's Notification, which its Windows threads wait on, is made of
// std::mutex and std::condition_variable; the win32-threads libstdc++ of GCC 12
// has neither. This one is a Win32 event. It is put ahead of every GoogleTest
// header (GTEST_HAS_NOTIFICATION_), only where the toolchain lacks std::mutex.
#pragma once

#include <windows.h>

namespace testing {
namespace internal {

class Notification {
 public:
  Notification() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~Notification() { CloseHandle(event_); }
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { SetEvent(event_); }
  void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

 private:
  HANDLE event_;
};

}  // namespace internal
}  // namespace testing
