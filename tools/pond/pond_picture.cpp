/*
 * Works out a client point's colour from the scene and the look alone. ExpectedColourAt decides
 * from the outside in: water, then the bar's track, then ripples or calm panel. That must match
 * the layers DrawFrame leaves on top.
 */
#include "pond_picture.h"

namespace pond {

int RipplePhase(std::uint32_t now) {
  return static_cast<int>((now / kRippleStepMs) % (2 * kRippleBand));
}

Colour RippleColour(int phase, int y) {
  // C++ remainders keep the sign, so rows above the drift come out negative. Were the band 10, y 3
  // rows short would give -3, then 17, the second colour.
  const int period = 2 * kRippleBand;
  // Drifting down: the band seen at y now is the one at y - phase at phase 0.
  const int row = ((y - kPanel.top - phase) % period + period) % period;
  return kRippleColours[row / kRippleBand];
}

bool Rippled(const ClientLook& look, int x, int y) {
  return kPanel.Contains(x, y) && !WatchSquare(look.watch).Contains(x, y) &&
         !kBarCalm.Contains(x, y);
}

Colour BarColourAt(const Scene& view, const ClientLook& look, int x) {
  if (!view.deceptive) return look.bar_colour;
  return look.deceptive_gradient ? DeceptiveShade(look.deceptive_colour, GradientShade(x))
                                 : look.deceptive_colour;
}

Colour ExpectedColourAt(const Scene& view, const ClientLook& look, int x, int y) {
  if (!view.panel || !kPanel.Contains(x, y)) return kWaterColour;
  if (view.bar && kBarTrack.Contains(x, y)) {
    if (x >= kBarLeft.x + view.length) return kEmptyBarColour;
    return BarColourAt(view, look, x);
  }
  return Rippled(look, x, y) ? RippleColour(view.ripple, y) : kPanelColour;
}

}  // namespace pond
