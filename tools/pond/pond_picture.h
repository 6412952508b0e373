// What a frame of the pond shows where: the colour of each client point, without
// drawing anything. The drawing follows it, and the pond's readiness check and
// the tests read the screen against it.
#pragma once

#include <cstdint>

#include "pond_game.h"
#include "pond_geometry.h"

namespace pond {

// How far the ripples have drifted at `now`, 0 .. 2 * kRippleBand - 1.
int RipplePhase(std::uint32_t now);

// The ripple colour of client row y at that phase.
Colour RippleColour(int phase, int y);

// False where the fishing window stays one colour: the watch square and around the bar.
bool Rippled(const ClientLook& look, int x, int y);

// The colour of the bar's pixel column x, where the bar reaches (not the empty
// part after it): flat, or shaded while the fish deceives with a gradient.
Colour BarColourAt(const Scene& view, const ClientLook& look, int x);

// The colour a frame showing `view` has at client point (x, y), for the parts
// that matter to a screen reader: water, fishing window, ripples, bar and its
// empty part.
Colour ExpectedColourAt(const Scene& view, const ClientLook& look, int x, int y);

}  // namespace pond
