// Where the game shows the fishing now, and whether it shows it in plain sight.
// Start learnt the bar and the watch point with the game window where it was
// then; the window may have moved since (to another monitor too), been
// minimised, shrunk so that its client area no longer holds them, or had another
// window put over them. Only window and monitor calls: no read of the screen.
#pragma once

#include "core/shared_state.h"
#include "core/types.h"
#include "platform/game_window.h"

struct GameView {
  FishingHold hold = FishingHold::None;  // anything but None: nothing to read now
  Point shift;                           // of the client origin since Start
};

// The points a pass reads, as Start found them: the bar's left end, the last
// pixel a bar measurement reads, and the watch point.
struct FishingPoints {
  Point bar;
  Point barEnd;
  Point watch;
};

// The point lies in the client area's rectangle.
bool InClientArea(const platform::ClientArea& area, Point p);

// The client area's shift since Start, whose origin was originAtStart; held while
// the area is minimised or no longer holds every point moved by that shift.
GameView ViewOf(const platform::ClientArea& area, Point originAtStart, const FishingPoints& points);

// ViewOf the game window (GameWnd) now, from Start's GameOrigin, HpBarPos,
// BarRunCap and WatchPoint; held too while a moved point lies on no monitor, or
// another top-level window shows there instead of the game's.
GameView LookAtGame();

// What a fight's samples keep of the view from one to the next.
struct ViewMemo {
  bool looked = false;
  Point shift;                       // of the last sample's view
  std::int64_t monitorsAskedAt = 0;  // when the monitors were last asked
};

// LookAtGame for a fight's sample, ten times a second: the monitors are asked
// again only once the game window has moved or a second has passed since they
// were (a monitor that goes away moves the windows on it); the rest is asked
// whole.
GameView LookAtGame(ViewMemo& memo, std::int64_t now);

// LookAtGame once more, right before input goes out: a window may have come over
// the fishing window since the pass looked. Writes FishingHeld when it is held.
bool StillInPlainSight();

// A point as Start found it, where the game shows it now.
Point Moved(Point p, const GameView& view);
