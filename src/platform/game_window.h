// What the fishing thread asks of the game's window while it plays.
#pragma once

#include "core/types.h"

namespace platform {

// Where a window's client area shows on the screen, in the screen's own pixels
// (those that the fishing reads), however the system stretches the window.
struct ClientArea {
  bool minimised = false;
  Point origin;       // where the client area's point (0, 0) shows
  Point topLeft;      // the client area's rectangle: topLeft in it,
  Point bottomRight;  // bottomRight just past it; empty while minimised
};

// The window still exists; 0 never does.
bool WindowExists(WindowHandle window);

// The window that receives the keyboard and the user's clicks now; 0 for none.
WindowHandle ForegroundWindow();

// A window call, no read of the screen.
ClientArea ClientAreaOf(WindowHandle window);

// The top-level window that shows the desktop point p (the desktop's own window
// where none does).
WindowHandle TopLevelWindowAt(Point p);

// The window is one of this program's own.
bool IsOwnWindow(WindowHandle window);

}  // namespace platform
