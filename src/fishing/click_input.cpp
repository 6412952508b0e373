#include "fishing/click_input.h"

#include "core/decimal_text.h"
#include "core/game_contract.h"
#include "core/live_settings.h"
#include "platform/synthetic_input.h"

void ClickForKey(GameKey key) {
  if (game::IsSkill(key)) {
    const ClickPointText text = ClickPoint(key);
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!ParseInt32Decimal(text.y, y) || !ParseInt32Decimal(text.x, x)) return;
    platform::SetCursorPos(x, y);
    platform::ClickAt(x, y);
    return;
  }
  // Not a skill: a click wherever the cursor is.
  platform::MouseEvent(platform::kMouseLeftDown);
  platform::MouseEvent(platform::kMouseLeftUp);
}
