/*
 * Copies the desktop strip by strip from the left and returns the first colour match.
 */
#include "ui/hp_bar_search.h"

#include <algorithm>

#include "core/color_scan.h"
#include "platform/screen_capture.h"

HpBarSearchResult FindHpBar(Color color, std::int32_t stripWidth) {
  // A width of zero or less would keep offset from advancing, and the loop would not end.
  stripWidth = std::max(stripWidth, 1);
  const ScreenRect screen = platform::VirtualScreenRect();
  ScreenImage strip;
  for (std::int32_t offset = 0; offset < screen.width; offset += stripWidth) {
    // The last strip takes the remainder: 1366 columns in strips of 128 end with one of 86.
    const std::int32_t width = std::min(stripWidth, screen.width - offset);
    platform::CaptureScreen({screen.left + offset, screen.top, width, screen.height}, strip);
    if (const auto match = FindFirstInColumnOrder(strip, color)) return {true, *match};
  }
  return {false, {screen.left + screen.width + 1, screen.top + screen.height + 1}};
}
