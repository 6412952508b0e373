#include "core/game_scale.h"

namespace {

// Past this the reading is not believed: Windows offers up to 500%, and a ratio
// this far off means a call answered nonsense.
constexpr std::uint32_t kMaxRatio = 5;

constexpr std::uint32_t kUnscaledDpi = 96;

}  // namespace

GameScale GameScaleFrom(const GameWindowDpi& reported) {
  GameWindowDpi dpi = reported;
  if (dpi.monitorDpi == 0 && dpi.windowDpi == 0) {
    dpi.monitorDpi = dpi.systemDpi;
    dpi.windowDpi = kUnscaledDpi;
  }
  if (dpi.perMonitorAware || dpi.monitorDpi == 0 || dpi.windowDpi == 0) return {};
  if (dpi.monitorDpi > kMaxRatio * dpi.windowDpi || dpi.windowDpi > kMaxRatio * dpi.monitorDpi)
    return {};
  return {static_cast<std::int32_t>(dpi.monitorDpi), static_cast<std::int32_t>(dpi.windowDpi)};
}

std::int32_t ScaleDistance(std::int32_t distance, GameScale scale) {
  const std::int64_t scaled = std::int64_t{distance} * scale.monitorDpi;
  const std::int64_t half = scale.gameDpi / 2;
  const std::int64_t rounded =
      scaled >= 0 ? (scaled + half) / scale.gameDpi : -((-scaled + half) / scale.gameDpi);
  return static_cast<std::int32_t>(rounded);
}
