// Key mode 8: a skill used by a left click on its button at the point the user
// captured for that key.
#pragma once

#include "core/types.h"

// F1..F4: the cursor moves to the key's click point, then one left click. Any
// other key: the click lands where the cursor is. A click point whose caption is
// not a decimal number makes the key do nothing at all.
void ClickForKey(GameKey key);
