// Base of the program's worker thread: created suspended, started once, asked to
// end by a flag that the work polls, and optionally deleting itself when the work
// returns.
#pragma once

#include <atomic>

class TThread {
 public:
  TThread();
  virtual ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Lets the suspended thread run Execute.
  void Start();

  // Asks Execute to return; it decides when it looks. Release/acquire, since the
  // object may delete itself right after seeing the request.
  void Terminate() { terminated_.store(true, std::memory_order_release); }

  // When set, the object deletes itself once Execute has returned.
  bool FreeOnTerminate = false;

 protected:
  bool Terminated() const { return terminated_.load(std::memory_order_acquire); }
  virtual void Execute() = 0;

 private:
  friend struct ThreadAccess;  // the platform's thread entry
  // The whole life of the thread: the work, then the self-release if asked for.
  static void Run(TThread* self);

  std::atomic<bool> terminated_{false};
  void* handle_ = nullptr;
};
