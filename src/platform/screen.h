// Reading what the desktop shows.
#pragma once

#include "core/types.h"

namespace platform {

// One screen pixel read: the whole screen's device context is obtained, one pixel
// read and the context released again. kInvalidColor when the point is off the
// screen or the read fails.
Color ReadScreenPixel(Point p);

// Reads of the screen this process has made so far: pixel reads and each read of
// a copy (screen_capture.h). Where a compositor runs, each costs it a frame.
std::uint64_t ScreenReadCount();

// Some monitor shows the desktop point p. Asks the system where its monitors are;
// reads nothing off the screen.
bool ShownOnAMonitor(Point p);

}  // namespace platform
