#include "core/color_scan.h"

#include <cstddef>

std::optional<Point> FindFirstInColumnOrder(const ScreenImage& image, Color color) {
  const std::int32_t width = image.rect.width;
  const std::int32_t height = image.rect.height;
  if (width <= 0 || height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return std::nullopt;
  // Walked row by row, which suits the memory, for the same answer a column walk
  // gives: a match left of every earlier one wins, and among matches in one column
  // the first row reached is the topmost. So each row is searched only left of the
  // best column found so far.
  std::int32_t bestX = width;
  std::int32_t bestY = 0;
  const Color* row = image.pixels.data();
  for (std::int32_t y = 0; y < height && bestX > 0; ++y, row += width) {
    for (std::int32_t x = 0; x < bestX; ++x) {
      if (row[x] == color) {
        bestX = x;
        bestY = y;
        break;
      }
    }
  }
  if (bestX == width) return std::nullopt;
  return Point{image.rect.left + bestX, image.rect.top + bestY};
}
