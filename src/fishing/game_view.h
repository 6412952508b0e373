// Where the game shows the fishing now. Start learnt the bar and the watch point
// with the game window where it was then; the window may have moved since (to
// another monitor too), been minimised, or shrunk so that its client area no
// longer holds them.
#pragma once

#include "core/shared_state.h"
#include "core/types.h"
#include "platform/game_window.h"

struct GameView {
  FishingHold hold = FishingHold::None;  // anything but None: nothing to read now
  Point shift;                           // of the client origin since Start
};

// The client area's shift since Start, whose origin was originAtStart; held while
// the area is minimised or no longer holds both points (as Start found them)
// moved by that shift.
GameView ViewOf(const platform::ClientArea& area, Point originAtStart, Point bar, Point watch);

// ViewOf the game window (GameWnd) now, from Start's GameOrigin, HpBarPos and
// WatchPoint, held too while a point that a monitor showed at Start has moved
// where none does (a window dragged partly off the screen): window and monitor
// calls, no read of the screen.
GameView LookAtGame();

// A point as Start found it, where the game shows it now.
Point Moved(Point p, const GameView& view);
