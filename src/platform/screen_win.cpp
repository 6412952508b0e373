/*
 * Samples single desktop pixels and tests whether a point lies on a monitor, keeping a
 * process-wide tally of screen reads.
 */
#include <windows.h>

#include <atomic>

#include "platform/screen.h"
#include "platform/screen_read_count_win.h"

namespace platform {

namespace {

std::atomic<std::uint64_t> screenReads{0};

}  // namespace

// Relaxed order is enough: the tally guards no other data, and atomic increments are never lost.
void CountScreenRead() { screenReads.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t ScreenReadCount() { return screenReads.load(std::memory_order_relaxed); }

Color ReadScreenPixel(Point p) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  CountScreenRead();
  return c;
}

bool ShownOnAMonitor(Point p) {
  return MonitorFromPoint(POINT{p.x, p.y}, MONITOR_DEFAULTTONULL) != nullptr;
}

}  // namespace platform
