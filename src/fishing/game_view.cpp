#include "fishing/game_view.h"

#include "platform/screen.h"

namespace {

bool Holds(const platform::ClientArea& area, Point p) {
  return p.x >= area.topLeft.x && p.y >= area.topLeft.y && p.x < area.bottomRight.x &&
         p.y < area.bottomRight.y;
}

// A window dragged partly off the screen keeps its whole client area, but where no
// monitor shows it there is nothing to read, and a pass there would cast. Only a
// point that a monitor showed where Start found it counts: one that could never
// be read keeps the rules it had from the start.
bool MovedOffTheScreen(Point p, const GameView& view) {
  if (view.shift.x == 0 && view.shift.y == 0) return false;
  return !platform::ShownOnAMonitor(Moved(p, view)) && platform::ShownOnAMonitor(p);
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
  const Point bar = HpBarPos.Load();
  const Point watch = WatchPoint.Load();
  GameView view = ViewOf(platform::ClientAreaOf(Read(GameWnd)), GameOrigin.Load(), bar, watch);
  if (view.hold == FishingHold::None &&
      (MovedOffTheScreen(bar, view) || MovedOffTheScreen(watch, view))) {
    view.hold = FishingHold::OutOfView;
  }
  return view;
}

Point Moved(Point p, const GameView& view) { return {p.x + view.shift.x, p.y + view.shift.y}; }
