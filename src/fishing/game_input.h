// Delivering one game key to the game by the key mode the user picked.
#pragma once

#include "core/types.h"

// Key 0 delivers nothing; so does a key mode outside 0..8 (none selected). Key
// modes 3 and 8 deliver nothing while the game window is not in front, nor key
// mode 8 while another window covers the click point. Whether the key went out.
// A message the system refuses as access denied (the game runs above us) holds
// the fishing: FishingHeld becomes GameElevated, and nothing more of it is sent.
bool SendGameKey(GameKey key);

// SendGameKey, but only while the fishing window is still in plain sight
// (StillInPlainSight): the game's window may have moved, or another come over it,
// since the bar was read.
bool SendGameKeyInSight(GameKey key);
