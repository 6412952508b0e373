// Drawing one frame of the pond into a device context (the back buffer).
#pragma once

#include <windows.h>

#include "pond_game.h"
#include "pond_geometry.h"

namespace pond {

// The colour a frame showing `view` has at client point (x, y), for the parts
// that matter to a screen reader: water, fishing window, bar and its empty part.
Colour ExpectedColourAt(const GameView& view, Colour bar_colour, int x, int y);

// Label font for the skill buttons: hard-edged, so no smoothing adds colours.
HFONT CreateLabelFont();

void DrawFrame(HDC dc, const GameView& view, Colour bar_colour, HFONT label_font);

}  // namespace pond
