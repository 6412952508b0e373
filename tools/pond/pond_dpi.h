// The pond and display scaling. Like the game client, the pond is not DPI-aware
// by default, so a scaled display stretches its window; --dpi-aware has it say it
// is, as a player does who switches scaling off for the game. Both calls are
// looked up at run time, since the pond also runs where they do not exist.
#pragma once

#include <windows.h>

#include "pond_geometry.h"

namespace pond {

// Declares the process per-monitor DPI-aware. False where the system has no way to.
bool DeclareDpiAware();

// A screen point of the pond's window as the pond itself sees it (its logical
// point, as its ClientToScreen and its log give it), in the screen's own pixels,
// which GetPixel of the screen reads and a DPI-aware program's cursor moves in.
// Unchanged where the system cannot say.
POINT InScreenPixels(HWND hwnd, POINT logical);

// The screen pixel that shows client point p, in the screen's own pixels, which
// GetPixel of the screen reads: on a stretched window not the logical point
// ClientToScreen gives the pond itself. The logical point where the system
// cannot say.
POINT ShownScreenPoint(HWND hwnd, PondPoint p);

}  // namespace pond
