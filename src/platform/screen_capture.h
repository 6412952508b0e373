// Copying pixels of the desktop in one go, for a search over the whole screen
// (reading pixel by pixel would take minutes).
#pragma once

#include <cstdint>

#include "core/screen_image.h"

namespace platform {

// The virtual screen: the rectangle that holds every monitor.
ScreenRect VirtualScreenRect();

// Most pixels a copy may take in one read: any number.
constexpr std::int32_t kOneScreenRead = INT32_MAX;

// Copies rect of the desktop into image (image.rect becomes rect), in reads of
// the screen of at most readPixels pixels each (whole rows, at least one a read).
// Each pixel holds what a pixel read of that point would give; kInvalidColor for
// a point off the virtual screen, and for every point when the copy fails.
void CaptureScreen(ScreenRect rect, ScreenImage& image, std::int32_t readPixels = kOneScreenRead);

// Copies count pixels of the desktop's row from left to the right into out, in
// one read of the screen and without allocating; the pixels as CaptureScreen
// gives them.
void CaptureScreenRow(Point left, std::int32_t count, Color* out);

}  // namespace platform
