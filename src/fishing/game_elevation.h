// A game run as administrator. Windows drops what a program of a lower integrity
// level sends to its windows: messages fail with access denied, keyboard events
// and clicks vanish without a word. Fishing then holds and says so, rather than
// fish on with nobody playing the fish.
#pragma once

#include "core/types.h"

// The window's process runs at a higher integrity level than this program. False
// where either level is unknown (Windows XP has none; a process may not be
// opened): nothing is refused on a guess.
bool RunsAboveUs(WindowHandle window);

// What the fishing thread learnt of the game's level, for which windows.
struct ElevationWatch {
  bool looked = false;
  WindowHandle target = 0;  // TargetWnd and GameWnd when it looked
  WindowHandle game = 0;
  bool above = false;  // the game runs above us, or refused a message as such
};

// Whether fishing holds for a game above us; then FishingHeld says so. The game is
// the chosen window (TargetWnd), or with none chosen GameWnd. The levels are
// compared when either differs from the last look (a Start, a window chosen),
// not at every pass. A message refused as access denied since (SendGameKey holds
// the fishing so) counts the same until another window is chosen: the levels may
// have been unknown.
bool GameAboveUs(ElevationWatch& watch);
