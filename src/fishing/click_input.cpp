#include "fishing/click_input.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "core/decimal_text.h"
#include "core/game_contract.h"
#include "core/live_settings.h"
#include "core/shared_state.h"
#include "fishing/game_view.h"
#include "platform/game_window.h"
#include "platform/synthetic_input.h"

namespace {

// The captured point, moved as the game's client area has moved since Ctrl+A;
// nothing where that leaves the screen's coordinates.
std::optional<Point> FollowingTheGame(Point captured, GameKey key,
                                      const platform::ClientArea& area) {
  const Point origin = ClickOrigins[key - game::kFishing].Load();
  const std::int64_t x = std::int64_t{captured.x} + area.origin.x - origin.x;
  const std::int64_t y = std::int64_t{captured.y} + area.origin.y - origin.y;
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  if (x < kMin || x > kMax || y < kMin || y > kMax) return std::nullopt;
  return Point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

}  // namespace

bool ClickForKey(GameKey key) {
  if (!game::IsSkill(key)) return false;
  const ClickPointText text = ClickPoint(key);
  Point captured;
  if (!ParseInt32Decimal(text.y, captured.y) || !ParseInt32Decimal(text.x, captured.x))
    return false;
  const WindowHandle game = Read(GameWnd);
  const platform::ClientArea area = platform::ClientAreaOf(game);
  const std::optional<Point> p = FollowingTheGame(captured, key, area);
  // The click goes to whatever window shows at the point; past the game's client
  // area it would land on the game's frame, or on the desktop.
  const bool covered =
      !p || area.minimised || !InClientArea(area, *p) || platform::TopLevelWindowAt(*p) != game;
  Write(SkillButtonCovered, covered);
  if (covered) return false;
  platform::SetCursorPos(p->x, p->y);
  platform::ClickAt(p->x, p->y);
  return true;
}
