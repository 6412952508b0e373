#include "fishing/bar_run.h"

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "platform/screen.h"

bool IsBarColor(Color c) { return c != kInvalidColor && c == Read(HpBarColor); }

namespace {

bool BarPixelAt(int offset) {
  Point p = HpBarPos.Load();
  p.x += offset;
  return IsBarColor(platform::ReadScreenPixel(p));
}

}  // namespace

std::optional<int> MeasureBarRun() {
  int n = 0;
  while (true) {
    // The left end vanishing means the mini-game is over, whatever the count says.
    if (!BarPixelAt(0)) return std::nullopt;
    if (!BarPixelAt(n)) return n;
    if (++n == game::kMaxBarRun) return n;
  }
}
