// Key mode 3: the key pressed into the system's input stream, for the window
// that has the keyboard focus.
#pragma once

#include "core/types.h"

// Press (scan code: the low byte of KeybdSequence), 100 ms, release; then the
// sequence advances, starting over at 0 once it passes 1,000,000.
void PressKeyByKeybdEvent(GameKey key);
