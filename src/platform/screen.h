// Reading what the desktop shows.
#pragma once

#include "core/types.h"

namespace platform {

// One screen pixel read: the whole screen's device context is obtained, one pixel
// read and the context released again. kInvalidColor when the point is off the
// screen or the read fails.
Color ReadScreenPixel(Point p);

}  // namespace platform
