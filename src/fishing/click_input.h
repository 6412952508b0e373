// Key mode 8: a skill used by a left click on its button at the point the user
// captured for that key.
#pragma once

#include "core/types.h"

// F1..F4: the cursor moves to the key's click point, moved as the game window's
// client area has moved since the point was captured (ClickOrigins), then one
// left click; but only where the game window (GameWnd) shows at that point, in
// its client area: a click on a window over it, this program's own too, is held
// back (SkillButtonCovered says so). Any other key, or a click point whose
// caption is not a decimal number: nothing at all. Whether it clicked.
bool ClickForKey(GameKey key);
