// A rectangle of the desktop and the pixels copied from it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/types.h"

// Desktop pixels; left and top may be negative (monitors left of or above the
// primary screen).
struct ScreenRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The pixels of rect, row by row from the top, each row from the left, as the
// COLORREF a pixel read would give; kInvalidColor where the pixel could not be had.
struct ScreenImage {
  ScreenRect rect;
  std::vector<Color> pixels;  // rect.width * rect.height
};
