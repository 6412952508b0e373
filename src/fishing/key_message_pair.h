// A key as a pair of window messages, as key modes 0, 1, 2 and 4 deliver it:
// WM_KEYDOWN then WM_KEYUP, wParam = key, lParam 0.
#pragma once

#include "core/types.h"

// What became of a key's messages. Refused: the system turned one down as access
// denied (the game runs above us), and none after it was sent. Any other failure
// (a window gone) passes unnoticed.
enum class KeyDelivery { Sent, Refused };

// Posted: each message waits in the window's queue.
KeyDelivery PostKeyPair(WindowHandle window, GameKey key);

// Sent: each returns once the window has handled it.
KeyDelivery SendKeyPair(WindowHandle window, GameKey key);
