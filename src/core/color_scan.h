// Finding a colour in a copied part of the desktop.
#pragma once

#include <optional>

#include "core/screen_image.h"

// The first pixel of exactly color (all 32 bits compared) in column order: the
// leftmost column that holds one, and in it the topmost. Desktop coordinates.
std::optional<Point> FindFirstInColumnOrder(const ScreenImage& image, Color color);
