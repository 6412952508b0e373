// A key as a pair of window messages, as key modes 0, 1, 2 and 4 deliver it:
// WM_KEYDOWN then WM_KEYUP, wParam = key, lParam 0.
#pragma once

#include "core/types.h"

// Posted: each message waits in the window's queue.
void PostKeyPair(WindowHandle window, GameKey key);

// Sent: each returns once the window has handled it.
void SendKeyPair(WindowHandle window, GameKey key);
