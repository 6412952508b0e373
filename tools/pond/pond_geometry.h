// Where pond.exe draws things and in which colours, in client coordinates.
// Shared with the tests, which turn these into screen points with ClientToScreen.
#pragma once

#include <cstdint>

namespace pond {

// 0x00BBGGRR, as GetPixel returns it.
using Colour = std::uint32_t;

struct PondPoint {
  int x;
  int y;
};

// Half-open like a RECT: left/top inside, right/bottom just outside.
struct PondRect {
  int left;
  int top;
  int right;
  int bottom;

  constexpr bool Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  constexpr PondPoint Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

constexpr int kClientWidth = 480;
constexpr int kClientHeight = 400;

// The fishing window, drawn only while a line is out.
constexpr PondRect kPanel{20, 40, 460, 340};

// The fish HP bar: HP / (2 x max HP) of its full width, so half full when a fight
// starts and full just before the fish escapes; as wide as a bar run is counted.
constexpr int kBarFullWidth = 211;
constexpr PondPoint kBarLeft{40, 300};
constexpr int kBarHeight = 8;
constexpr PondRect kBarTrack{kBarLeft.x, kBarLeft.y, kBarLeft.x + kBarFullWidth,
                             kBarLeft.y + kBarHeight};

// The pixel a player watches to know the fishing window is open.
constexpr PondPoint kWatch{kBarLeft.x + 200, kBarLeft.y - 240};
constexpr PondPoint kOldWatch{kBarLeft.x + 200, kBarLeft.y - 220};

// The bar while an upper-grade fish deceives, unless --deceptive-colour says
// otherwise: purple, which a reader of the bar colour does not see as a bar.
constexpr Colour kDeceptiveBarColour = 0x8C2D8C;

// What differs between the kinds of client the pond plays.
struct ClientLook {
  Colour bar_colour;
  PondPoint watch;
  Colour deceptive_colour = kDeceptiveBarColour;
  bool deceptive_gradient = false;  // that bar shaded along its length, not flat
};

// The fishing window keeps the watch colour only in a small square around the
// watch pixel, as the client's does: a tool that reads the watch pixel at the
// wrong place meets moving ripples. Half a side of 5 holds a point worked out in
// stretched pixels (off by up to two of the pond's), and no more.
constexpr int kWatchSquareHalf = 5;
constexpr PondRect WatchSquare(PondPoint watch) {
  return {watch.x - kWatchSquareHalf, watch.y - kWatchSquareHalf, watch.x + kWatchSquareHalf + 1,
          watch.y + kWatchSquareHalf + 1};
}

// The skill buttons under the fishing window, in key order F1..F4.
constexpr int kSkillCount = 4;
constexpr PondRect kSkillButtons[kSkillCount] = {
    {40, 350, 90, 390},    // Fishing (F1)
    {110, 350, 160, 390},  // Reeling (F2)
    {180, 350, 230, 390},  // Pumping (F3)
    {250, 350, 300, 390},  // Fishing Shot (F4)
};
constexpr PondPoint kFishingButtonCentre = kSkillButtons[0].Centre();
constexpr PondPoint kReelingButtonCentre = kSkillButtons[1].Centre();
constexpr PondPoint kPumpingButtonCentre = kSkillButtons[2].Centre();
constexpr PondPoint kShotButtonCentre = kSkillButtons[3].Centre();

constexpr Colour kBarColour = 0xFCB300;
constexpr Colour kOldBarColour = 0xA55500;
constexpr Colour kWaterColour = 0x5A3C14;     // dark blue
constexpr Colour kPanelColour = 0x28323C;     // dark brown-grey
constexpr Colour kEmptyBarColour = 0x14145A;  // dark red: the HP the fish has lost
constexpr ClientLook kCurrentClient{kBarColour, kWatch};
constexpr ClientLook kOldClient{kOldBarColour, kOldWatch};

// Ripples: bands across the fishing window that drift down a pixel a step. Both
// bar colours have no red; these, like the panel, have some, so no blend of
// neighbours on a stretched window can ever be a bar pixel. Neither is the panel
// colour, nor can a blend of the two be (the panel is darker in every channel).
constexpr Colour kRippleColours[2] = {0x3C4A58, 0x32404E};
constexpr int kRippleBand = 6;  // pixels high, so a point changes colour every 6 steps
constexpr std::uint32_t kRippleStepMs = 100;
// The bar and a margin around it stay calm, so that its ends are only ever
// blended with the panel colour.
constexpr int kBarCalmMargin = 4;
constexpr PondRect kBarCalm{kBarTrack.left - kBarCalmMargin, kBarTrack.top - kBarCalmMargin,
                            kBarTrack.right + kBarCalmMargin, kBarTrack.bottom + kBarCalmMargin};
// Every channel of the button colours stays below the blue of either bar colour,
// so no blend of them (edge smoothing of the labels included) can be a bar pixel.
constexpr Colour kButtonColour = 0x969696;
constexpr Colour kButtonEdgeColour = 0x505050;
constexpr Colour kButtonTextColour = 0x000000;

// RRGGBB, as colours are written, to 0x00BBGGRR, as the screen gives them.
constexpr Colour FromRgb(std::uint32_t rgb) {
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// A colour the pond draws something else in (or any blend with a bar colour
// could be, having no red): no bar of another colour can be told from that.
constexpr bool UnfitForTheDeceptiveBar(Colour c) {
  return (c & 0xFF) == 0 || c > 0xFFFFFF || c == kWaterColour || c == kPanelColour ||
         c == kEmptyBarColour || c == kRippleColours[0] || c == kRippleColours[1] ||
         c == kButtonColour || c == kButtonEdgeColour || c == kButtonTextColour;
}

// --deceptive-gradient: the deceptive bar shaded pixel by pixel, its red and blue
// a step further from the flat colour (towards the middle of their range, so they
// neither wrap nor lose their red) up to kGradientShades steps and back. No two
// neighbouring pixels are alike, and none is the flat colour itself, so a reader
// of any one colour finds no run of it: as a textured bar would be.
constexpr int kGradientShades = 16;
constexpr int kGradientStep = 3;  // per channel, from one shade to the next

// The shade 1 .. kGradientShades of `flat`.
constexpr Colour DeceptiveShade(Colour flat, int shade) {
  const int d = shade * kGradientStep;
  const auto shaded = [d](Colour channel) {
    const int v = static_cast<int>(channel & 0xFF);
    return static_cast<Colour>(v >= 0x80 ? v - d : v + d);
  };
  return (flat & 0x00FF00) | shaded(flat) | shaded(flat >> 16) << 16;
}

// The shade of the bar's pixel column x: one more, then one fewer, a pixel at a time.
constexpr int GradientShade(int x) {
  const int period = 2 * (kGradientShades - 1);
  const int p = ((x - kBarLeft.x) % period + period) % period;
  return 1 + (p < kGradientShades ? p : period - p);
}

// A flat colour any of whose shades the pond draws something else in.
constexpr bool UnfitForTheDeceptiveGradient(Colour flat) {
  if (UnfitForTheDeceptiveBar(flat)) return true;
  for (int shade = 1; shade <= kGradientShades; ++shade) {
    if (UnfitForTheDeceptiveBar(DeceptiveShade(flat, shade))) return true;
  }
  return false;
}

constexpr bool Inside(PondRect outer, PondRect inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

static_assert(Inside(PondRect{0, 0, kClientWidth, kClientHeight}, kPanel), "panel off the client");
static_assert(Inside(kPanel, kBarTrack), "bar off the panel");
static_assert(kPanel.Contains(kWatch.x, kWatch.y) && kPanel.Contains(kOldWatch.x, kOldWatch.y),
              "watch pixels must lie on the panel");
static_assert(!kBarTrack.Contains(kWatch.x, kWatch.y) &&
                  !kBarTrack.Contains(kOldWatch.x, kOldWatch.y),
              "watch pixels must not lie on the bar");
static_assert(Inside(kPanel, WatchSquare(kWatch)) && Inside(kPanel, WatchSquare(kOldWatch)) &&
                  Inside(kPanel, kBarCalm),
              "calm places lie on the panel");
static_assert((kRippleColours[0] & 0xFF) > 0 && (kRippleColours[1] & 0xFF) > 0 &&
                  (kPanelColour & 0xFF) > 0 && (kEmptyBarColour & 0xFF) > 0 &&
                  !UnfitForTheDeceptiveGradient(kDeceptiveBarColour),
              "every colour near a bar has red, which neither bar colour has");
static_assert(kSkillButtons[0].top >= kPanel.bottom, "buttons sit below the panel");
static_assert(kSkillButtons[3].bottom <= kClientHeight, "buttons inside the client");

}  // namespace pond
