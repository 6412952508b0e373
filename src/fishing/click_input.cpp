#include "fishing/click_input.h"

#include "core/decimal_text.h"
#include "core/game_contract.h"
#include "core/live_settings.h"
#include "core/shared_state.h"
#include "platform/game_window.h"
#include "platform/synthetic_input.h"

bool ClickForKey(GameKey key) {
  if (game::IsSkill(key)) {
    const ClickPointText text = ClickPoint(key);
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!ParseInt32Decimal(text.y, y) || !ParseInt32Decimal(text.x, x)) return false;
    // The click goes to whatever window shows at the point.
    const bool covered = platform::TopLevelWindowAt({x, y}) != Read(GameWnd);
    Write(SkillButtonCovered, covered);
    if (covered) return false;
    platform::SetCursorPos(x, y);
    platform::ClickAt(x, y);
    return true;
  }
  // Not a skill: a click wherever the cursor is.
  platform::MouseEvent(platform::kMouseLeftDown);
  platform::MouseEvent(platform::kMouseLeftUp);
  return true;
}
