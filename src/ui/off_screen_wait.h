// Making sure a hidden window has really left the screen before the screen is
// read: a compositor or an X server may still show it for a moment after the
// call that hid it has returned.
#pragma once

#include <windows.h>

#include "core/screen_image.h"

// What the screen shows where window is now; taken before it is hidden.
ScreenImage ScreenUnder(HWND window);

// After window has been hidden: waits (at most timeoutMs) until the screen no
// longer shows it, judged by shownBefore, the copy ScreenUnder took while it was
// shown. False when it was still seen at the bound.
bool WaitUntilOffScreen(HWND window, const ScreenImage& shownBefore, unsigned timeoutMs);
