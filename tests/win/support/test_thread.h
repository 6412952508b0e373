// A thread and a lock for tests, on the Win32 calls themselves: the programs are
// built with the win32-threads compilers, whose libstdc++ (GCC 12) has neither
// std::thread nor std::mutex.
#pragma once

#include <windows.h>

#include <functional>

class TestThread {
 public:
  TestThread() = default;
  explicit TestThread(std::function<void()> work) { Start(std::move(work)); }
  ~TestThread() { Join(); }
  TestThread(const TestThread&) = delete;
  TestThread& operator=(const TestThread&) = delete;

  void Start(std::function<void()> work);
  bool Joinable() const { return handle_ != nullptr; }
  // Waits for the work to return; nothing to wait for when none was started.
  void Join();

 private:
  std::function<void()> work_;
  HANDLE handle_ = nullptr;
};

// For std::lock_guard.
class TestMutex {
 public:
  TestMutex() { InitializeCriticalSection(&section_); }
  ~TestMutex() { DeleteCriticalSection(&section_); }
  TestMutex(const TestMutex&) = delete;
  TestMutex& operator=(const TestMutex&) = delete;

  void lock() { EnterCriticalSection(&section_); }
  void unlock() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};
