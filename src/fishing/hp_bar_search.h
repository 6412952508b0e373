// The search for the fish HP bar that Start runs: the whole desktop, column by
// column from the left, each column from the top, for the first pixel of the bar
// colour.
#pragma once

#include <cstdint>

#include "core/screen_image.h"

struct HpBarSearchResult {
  bool found = false;
  // The match; without one, (W + 1, H + 1) from the virtual screen's top-left
  // corner, where a pixel-by-pixel scan of a W x H desktop ends (off the desktop).
  Point pos;
};

// The desktop is copied in vertical strips from the left, and the copying stops
// at the first strip that holds the colour. What a read of the screen costs
// decides the strips' shape, so the search learns it from its first read, of the
// first kProbeColumns columns:
constexpr std::int32_t kProbeColumns = 1;
// - Most pixels a cheap read takes. Larger reads are slower per pixel where
//   reads are cheap (under Wine several times slower past a megabyte).
constexpr std::int32_t kCheapReadPixels = 64 * 1024;
// - Columns per strip while reads are cheap: a bar near the left is found after
//   a small copy, one near the right for little more than a copy of the whole.
constexpr std::int32_t kHpBarStripWidth = 128;
// - A read that took this long costs a frame of a compositor (on Windows 8 and
//   later every read of the screen waits for one, 15-20 ms): the rest of the
//   desktop is then copied in one read, so a search makes at most two.
constexpr std::int64_t kCostlyReadMs = 8;

HpBarSearchResult FindHpBar(Color color);
