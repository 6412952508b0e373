// Key mode 8: a skill used by a left click on its button at the point the user
// captured for that key.
#pragma once

#include "core/types.h"

// F1..F4: the cursor moves to the key's click point, then one left click, but
// only where the game window (GameWnd) shows at that point: a click on a window
// over it, this program's own too, is held back (SkillButtonCovered says so). Any
// other key: the click lands where the cursor is. A click point whose caption is
// not a decimal number makes the key do nothing at all. Whether it clicked.
bool ClickForKey(GameKey key);
