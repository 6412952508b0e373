#include "fishing/game_view.h"

#include <algorithm>
#include <array>

#include "platform/screen.h"

namespace {

FishingPoints PointsAtStart() {
  const Point bar = HpBarPos.Load();
  return {bar, {bar.x + Read(BarRunCap) - 1, bar.y}, WatchPoint.Load()};
}

// The points where the game shows them now.
std::array<Point, 3> MovedPoints(const FishingPoints& p, const GameView& view) {
  return {Moved(p.bar, view), Moved(p.barEnd, view), Moved(p.watch, view)};
}

// A window dragged partly off the screen keeps its whole client area, but where no
// monitor shows it there is nothing to read: a bar cut off at the edge reads as a
// short one, and a watch point off it as a closed fishing window.
bool OnAMonitor(const FishingPoints& p, const GameView& view) {
  const std::array<Point, 3> points = MovedPoints(p, view);
  return std::all_of(points.begin(), points.end(), platform::ShownOnAMonitor);
}

// What the screen shows at a point is the top-level window there: under another
// one the bar reads short, and the watch point as a closed fishing window. The
// player parks this program's always-on-top window beside the game, so it gets a
// status of its own.
FishingHold CoverAt(Point p, WindowHandle game) {
  const WindowHandle shown = platform::TopLevelWindowAt(p);
  if (shown == game) return FishingHold::None;
  return platform::IsOwnWindow(shown) ? FishingHold::CoveredByUs : FishingHold::Covered;
}

FishingHold Cover(const FishingPoints& p, const GameView& view, WindowHandle game) {
  for (const Point at : MovedPoints(p, view)) {
    const FishingHold hold = CoverAt(at, game);
    if (hold != FishingHold::None) return hold;
  }
  return FishingHold::None;
}

}  // namespace

bool InClientArea(const platform::ClientArea& area, Point p) {
  return p.x >= area.topLeft.x && p.y >= area.topLeft.y && p.x < area.bottomRight.x &&
         p.y < area.bottomRight.y;
}

GameView ViewOf(const platform::ClientArea& area, Point originAtStart,
                const FishingPoints& points) {
  GameView view;
  view.shift = {area.origin.x - originAtStart.x, area.origin.y - originAtStart.y};
  if (area.minimised) {
    view.hold = FishingHold::Minimised;
  } else {
    const std::array<Point, 3> moved = MovedPoints(points, view);
    if (!std::all_of(moved.begin(), moved.end(), [&](Point p) { return InClientArea(area, p); }))
      view.hold = FishingHold::OutOfView;
  }
  return view;
}

namespace {

// The monitors are asked at least this often while the window stays put.
constexpr std::int64_t kMonitorsAskedEveryMs = 1000;

GameView Look(ViewMemo* memo, std::int64_t now) {
  const WindowHandle game = Read(GameWnd);
  const FishingPoints points = PointsAtStart();
  GameView view = ViewOf(platform::ClientAreaOf(game), GameOrigin.Load(), points);
  if (view.hold == FishingHold::None) {
    const bool asked = memo && memo->looked && view.shift == memo->shift &&
                       now - memo->monitorsAskedAt < kMonitorsAskedEveryMs;
    if (!asked) {
      if (!OnAMonitor(points, view)) view.hold = FishingHold::OutOfView;
      if (memo) memo->monitorsAskedAt = now;
    }
  }
  if (view.hold == FishingHold::None) view.hold = Cover(points, view, game);
  // Only a view that passed the monitors' test may spare the next one it.
  if (memo) {
    memo->looked = view.hold == FishingHold::None;
    memo->shift = view.shift;
  }
  return view;
}

}  // namespace

GameView LookAtGame() { return Look(nullptr, 0); }

GameView LookAtGame(ViewMemo& memo, std::int64_t now) { return Look(&memo, now); }

bool StillInPlainSight() {
  const FishingHold hold = LookAtGame().hold;
  if (hold != FishingHold::None) Write(FishingHeld, hold);
  return hold == FishingHold::None;
}

Point Moved(Point p, const GameView& view) { return {p.x + view.shift.x, p.y + view.shift.y}; }
