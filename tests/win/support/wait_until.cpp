/*
 * Hands bounded waiting to the driver's WaitFor and builds the foreground switch on it.
 */
#include "support/wait_until.h"

#include <windows.h>

#include "trawlex_driver.h"

bool WaitUntil(const std::function<bool()>& cond, unsigned timeoutMs) {
  return WaitFor(cond, timeoutMs);
}

bool BringToFront(HWND window, unsigned timeoutMs) {
  return WaitUntil(
      [&] {
        if (GetForegroundWindow() != window) SetForegroundWindow(window);
        // Read afresh, since the request can be refused.
        return GetForegroundWindow() == window;
      },
      timeoutMs);
}
