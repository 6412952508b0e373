#include "fishing/game_view.h"

namespace {

bool Holds(const platform::ClientArea& area, Point p) {
  return p.x >= area.topLeft.x && p.y >= area.topLeft.y && p.x < area.bottomRight.x &&
         p.y < area.bottomRight.y;
}

}  // namespace

GameView ViewOf(const platform::ClientArea& area, Point originAtStart, Point bar, Point watch) {
  GameView view;
  view.shift = {area.origin.x - originAtStart.x, area.origin.y - originAtStart.y};
  if (area.minimised) {
    view.hold = FishingHold::Minimised;
  } else if (!Holds(area, Moved(bar, view)) || !Holds(area, Moved(watch, view))) {
    view.hold = FishingHold::OutOfView;
  }
  return view;
}

GameView LookAtGame() {
  return ViewOf(platform::ClientAreaOf(Read(GameWnd)), GameOrigin.Load(), HpBarPos.Load(),
                WatchPoint.Load());
}

Point Moved(Point p, const GameView& view) { return {p.x + view.shift.x, p.y + view.shift.y}; }
