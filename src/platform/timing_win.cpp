#include <windows.h>

#include "platform/timing.h"

namespace platform {

void Sleep(std::uint32_t ms) { ::Sleep(ms); }

std::int64_t MonotonicMs() {
  // The performance counter, not the tick count: that one moves in steps of up
  // to 16 ms, as long as the reads it is to tell apart.
  static const LONGLONG perSecond = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart / perSecond * 1000 + now.QuadPart % perSecond * 1000 / perSecond;
}

}  // namespace platform
