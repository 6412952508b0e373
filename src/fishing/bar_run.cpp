#include "fishing/bar_run.h"

#include <algorithm>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "platform/screen_capture.h"

namespace {

bool IsOfColor(Color c, Color color) { return c != kInvalidColor && c == color; }

}  // namespace

bool IsBarColor(Color c) { return IsOfColor(c, Read(HpBarColor)); }

std::optional<int> CountBarRun(const Color* row, std::int32_t cap, Color color) {
  // The left end gone means the mini-game is over, whatever the rest shows.
  if (!IsOfColor(row[0], color)) return std::nullopt;
  int n = 1;
  while (n < cap && IsOfColor(row[n], color)) ++n;
  return n;
}

std::optional<int> MeasureBarRun(Point barLeftEnd) {
  // Each read of the screen may cost a frame of the compositor: one copy of the
  // row, not a read a pixel.
  Color row[game::kMaxScaledBarRun];
  const Color color = Read(HpBarColor);
  const std::int32_t cap = std::clamp(Read(BarRunCap), std::int32_t{1}, game::kMaxScaledBarRun);
  platform::CaptureScreenRow(barLeftEnd, cap, row);
  return CountBarRun(row, cap, color);
}
