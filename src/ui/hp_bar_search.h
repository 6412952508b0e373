// The search for the fish HP bar that Start runs: the whole desktop, column by
// column from the left, each column from the top, for the first pixel of the bar
// colour.
#pragma once

#include "core/screen_image.h"

struct HpBarSearchResult {
  bool found = false;
  // The match; without one, (W + 1, H + 1) from the virtual screen's top-left
  // corner, where a pixel-by-pixel scan of a W x H desktop ends (off the desktop).
  Point pos;
};

// Columns per strip: a bar near the left is found after a small copy, while a
// bar near the right costs little more than one copy of the whole screen.
constexpr std::int32_t kHpBarStripWidth = 128;

// Searches the virtual screen, copied in vertical strips of stripWidth columns
// from the left; it stops copying at the first strip that holds the colour.
HpBarSearchResult FindHpBar(Color color, std::int32_t stripWidth = kHpBarStripWidth);
