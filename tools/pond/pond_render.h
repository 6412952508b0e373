// Drawing one frame of the pond into a device context (the back buffer).
#pragma once

#include <windows.h>

#include "pond_game.h"
#include "pond_geometry.h"

namespace pond {

// Label font for the skill buttons: hard-edged, so no smoothing adds colours.
HFONT CreateLabelFont();

// Draws what pond_picture.h says, and the skill buttons.
void DrawFrame(HDC dc, const Scene& view, const ClientLook& look, HFONT label_font);

}  // namespace pond
