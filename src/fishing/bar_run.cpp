#include "fishing/bar_run.h"

#include <algorithm>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "platform/screen_capture.h"

namespace {

bool IsOfColor(Color c, Color color) { return c != kInvalidColor && c == color; }

std::int32_t RunCap(std::int32_t cap) {
  return std::clamp(cap, std::int32_t{1}, game::kMaxScaledBarRun);
}
std::int32_t RunCap() { return RunCap(Read(BarRunCap)); }

// The largest blend a row copy must see past the longest run.
constexpr std::int32_t kMaxBlendPixels = game::kMaxScaledBarRun / game::kMaxBarRun;
// A copy at Start: the cap, and past it a blend and two pixels of track.
constexpr std::int32_t kMaxTrackCopy = game::kMaxScaledBarRun + kMaxBlendPixels + 2;

}  // namespace

bool IsBarColor(Color c) { return IsOfColor(c, Read(HpBarColor)); }

std::optional<int> CountBarRun(const Color* row, std::int32_t cap, Color color) {
  // The left end gone means the mini-game is over, whatever the rest shows.
  if (!IsOfColor(row[0], color)) return std::nullopt;
  int n = 1;
  while (n < cap && IsOfColor(row[n], color)) ++n;
  return n;
}

BarColors CurrentBarColors(Color other) {
  return {Read(HpBarColor), Read(EmptyTrackColor), Read(WatchColor), other};
}

bool MayBeOtherBarColor(Color c, const BarColors& colors) {
  return c != kInvalidColor && colors.track != kInvalidColor && c != colors.bar &&
         c != colors.track && c != colors.panel;
}

std::int32_t BlendPixels(std::int32_t cap) {
  if (cap <= game::kMaxBarRun) return 0;  // unstretched: no smoothing
  return (cap + game::kMaxBarRun - 1) / game::kMaxBarRun;
}

// The pixels a stretched display smooths between the bar and its track count with
// the bar, whatever its colour, so that a bar that changes colour keeps its length.
int WithSmoothedEdge(const Color* row, std::int32_t cap, int length, const BarColors& colors) {
  const int edgeEnd = std::min<int>(cap, length + BlendPixels(cap));
  for (int i = length; i < edgeEnd; ++i) {
    if (row[i] == colors.track) return i;
    if (!MayBeOtherBarColor(row[i], colors)) return length;
  }
  return edgeEnd < cap && row[edgeEnd] == colors.track ? edgeEnd : length;
}

std::optional<BarReading> ReadBarRow(const Color* row, std::int32_t cap, const BarColors& colors) {
  if (const auto length = CountBarRun(row, cap, colors.bar))
    return BarReading{WithSmoothedEdge(row, cap, *length, colors), colors.bar};
  const Color color = row[0];
  if (!MayBeOtherBarColor(color, colors)) return std::nullopt;
  // A night fish's bar may be one flat colour or shaded along its length: it runs
  // up to the empty track, its smoothed edge with it.
  int length = 1;
  while (length < cap && MayBeOtherBarColor(row[length], colors)) ++length;
  // A run that fills the cap shows no track to prove it a bar: a window or the
  // water could fill it as well.
  if (length == cap)
    return color == colors.other ? std::optional<BarReading>{{length, color}} : std::nullopt;
  if (row[length] == colors.track) return BarReading{length, color};
  return std::nullopt;
}

std::optional<BarReading> MeasureBar(Point barLeftEnd, const BarColors& colors) {
  // Each read of the screen may cost a frame of the compositor: one copy of the
  // row, not a read a pixel.
  Color row[game::kMaxScaledBarRun];
  const std::int32_t cap = RunCap();
  platform::CaptureScreenRow(barLeftEnd, cap, row);
  return ReadBarRow(row, cap, colors);
}

std::optional<int> MeasureBarRun(Point barLeftEnd) {
  const std::optional<BarReading> bar = MeasureBar(barLeftEnd, CurrentBarColors());
  return bar ? std::optional<int>{bar->length} : std::nullopt;
}

Color TrackColorAfterBar(Point barLeftEnd, std::int32_t runCap, Color barColor) {
  Color row[kMaxTrackCopy];
  const std::int32_t cap = RunCap(runCap);
  const std::int32_t blend = BlendPixels(cap);
  const std::int32_t count = cap + blend + 2;
  platform::CaptureScreenRow(barLeftEnd, count, row);
  const auto length = CountBarRun(row, cap, barColor);
  if (!length || *length == cap) return kInvalidColor;
  for (int i = *length; i <= *length + blend; ++i)
    if (row[i] != kInvalidColor && row[i] == row[i + 1]) return row[i];
  return kInvalidColor;
}
