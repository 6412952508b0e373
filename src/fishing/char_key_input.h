// Key mode 7: the skills' number keys 1..4 sent to the game window as the
// keyboard would deliver them, down, character and up.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "fishing/key_message_pair.h"

enum class Modifier { Shift, Ctrl };

// F1..F4 become '1'..'4'; any other key delivers nothing.
KeyDelivery SendSkillAsDigit(WindowHandle window, GameKey key);

// WM_KEYDOWN, WM_CHAR, WM_KEYUP for the character, inside the modifier presses
// that the keyboard layout needs for it (Shift, Ctrl; Alt is not pressed).
// Nothing more once the system refuses one.
KeyDelivery SendCharKey(WindowHandle window, wchar_t character);

// A modifier key's press or release.
KeyDelivery SendModifierKey(WindowHandle window, bool down, Modifier modifier);
