#include "fishing/hp_bar_search.h"

#include <algorithm>

#include "core/color_scan.h"
#include "platform/screen_capture.h"
#include "platform/timing.h"

HpBarSearchResult FindHpBar(Color color) {
  const ScreenRect screen = platform::VirtualScreenRect();
  HpBarSearchResult result{false, {screen.left + screen.width + 1, screen.top + screen.height + 1}};
  if (screen.width <= 0 || screen.height <= 0) return result;
  ScreenImage strip;
  // Copies the strip of columns [offset, offset + width) in reads of readPixels;
  // true when it holds the colour.
  const auto search = [&](std::int32_t offset, std::int32_t width, std::int32_t readPixels) {
    platform::CaptureScreen({screen.left + offset, screen.top, width, screen.height}, strip,
                            readPixels);
    if (const auto match = FindFirstInColumnOrder(strip, color)) {
      result.found = true;
      result.pos = *match;
    }
    return result.found;
  };

  // The first column alone is timed: a read so small costs next to nothing where
  // reads are cheap, even on a busy machine, and a frame where they are not.
  const std::int64_t start = platform::MonotonicMs();
  if (search(0, kProbeColumns, platform::kOneScreenRead)) return result;
  const bool costly = platform::MonotonicMs() - start >= kCostlyReadMs;
  if (kProbeColumns >= screen.width) return result;

  if (costly) {
    search(kProbeColumns, screen.width - kProbeColumns, platform::kOneScreenRead);
    return result;
  }
  for (std::int32_t offset = kProbeColumns; offset < screen.width; offset += kHpBarStripWidth) {
    if (search(offset, std::min(kHpBarStripWidth, screen.width - offset), kCheapReadPixels))
      return result;
  }
  return result;
}
