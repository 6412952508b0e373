// The pond's picture and command line, without a window: where a stretched window
// shows the watch square, how the ripples drift, which options it takes.
#include "pond_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_contract.h"
#include "pond_geometry.h"
#include "pond_options.h"

namespace {

using namespace pond;

// The pond must be the game the tool was written for.
static_assert(kBarColour == game::kHpBarColor && kOldBarColour == game::kOldHpBarColor);
static_assert(kWatch.x - kBarLeft.x == game::kWatchOffset.x &&
              kWatch.y - kBarLeft.y == game::kWatchOffset.y);
static_assert(kOldWatch.x - kBarLeft.x == game::kOldWatchOffset.x &&
              kOldWatch.y - kBarLeft.y == game::kOldWatchOffset.y);
static_assert(kBarFullWidth == game::kMaxBarRun, "a bar about to escape fills a whole run");

// A window stretched by `scale` with smoothing: the screen pixel p (counted from
// the client's corner) is taken from the pond's pixels around (p + 0.5) / scale -
// 0.5, blended from the two either side. It shows a colour exactly only where
// both lie in one area of that colour, [lo, hi).
bool ShownExactly(int lo, int hi, double scale, int p) {
  const int from = static_cast<int>(std::floor((p + 0.5) / scale - 0.5));
  return from >= lo && from + 1 < hi;
}

// The first screen pixel that shows an area starting at lo exactly.
int FirstExact(int lo, double scale) {
  int p = 0;
  while (!ShownExactly(lo, lo + 1000, scale, p)) ++p;
  return p;
}

// The pond's pixel the screen pixel p is mostly taken from.
int Source(double scale, int p) { return static_cast<int>(std::lround((p + 0.5) / scale - 0.5)); }

struct StretchCase {
  double scale;
  ClientLook look;
  Point offset;  // from the bar's left end to the watch pixel, unscaled
};

class Stretched : public ::testing::TestWithParam<StretchCase> {};

// The bar is found at its first exact pixel, one inside its blended edge; the
// watch pixel worked out from there with the offset scaled must show the watch
// square exactly, and the offset left unscaled must meet the ripples.
TEST_P(Stretched, ScaledWatchPointShowsTheSquare_UnscaledOneTheRipples) {
  const StretchCase& c = GetParam();
  const int bar_x = FirstExact(kBarLeft.x, c.scale), bar_y = FirstExact(kBarLeft.y, c.scale);
  const PondRect square = WatchSquare(c.look.watch);
  const int x = bar_x + static_cast<int>(std::lround(c.offset.x * c.scale));
  const int y = bar_y + static_cast<int>(std::lround(c.offset.y * c.scale));
  EXPECT_TRUE(ShownExactly(square.left, square.right, c.scale, x) &&
              ShownExactly(square.top, square.bottom, c.scale, y))
      << "watch pixel " << x << "," << y << " from the bar at " << bar_x << "," << bar_y;
  if (c.scale >= 1.25) {
    const int ux = Source(c.scale, bar_x + c.offset.x), uy = Source(c.scale, bar_y + c.offset.y);
    EXPECT_TRUE(Rippled(c.look, ux, uy)) << "unscaled offset reads the pond at " << ux << "," << uy;
  }
}

std::vector<StretchCase> StretchCases() {
  std::vector<StretchCase> cases;
  for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
    cases.push_back({scale, kCurrentClient, game::kWatchOffset});
    cases.push_back({scale, kOldClient, game::kOldWatchOffset});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Scales, Stretched, ::testing::ValuesIn(StretchCases()),
                         [](const auto& info) {
                           return (info.param.look.watch.y == kWatch.y ? "Current" : "Old") +
                                  std::to_string(std::lround(info.param.scale * 100));
                         });

// Two ripple bands drift past every point, each keeping its colour for a band's
// height of steps; the calm places and the bar keep theirs.
TEST(PondPicture, RipplesDriftDownABandAtATime_CalmPlacesStayPanel) {
  const ClientLook look = kCurrentClient;
  const Scene open{true, true, 100, false, 0};
  EXPECT_EQ(ExpectedColourAt(open, look, kWatch.x, kWatch.y), kPanelColour);
  EXPECT_EQ(ExpectedColourAt(open, look, kBarLeft.x + 99, kBarLeft.y), kBarColour);
  EXPECT_EQ(ExpectedColourAt(open, look, kBarLeft.x + 120, kBarLeft.y), kEmptyBarColour);
  EXPECT_EQ(ExpectedColourAt(open, look, kBarLeft.x, kBarLeft.y - kBarCalmMargin), kPanelColour);
  EXPECT_EQ(ExpectedColourAt(Scene{}, look, kWatch.x, kWatch.y), kWaterColour);
  // A deceiving fish's bar is of another colour, which no reader takes for the bar.
  const Scene deceiving{true, true, 100, true, 0};
  EXPECT_EQ(ExpectedColourAt(deceiving, look, kBarLeft.x, kBarLeft.y), kDeceptiveBarColour);
  EXPECT_EQ(ExpectedColourAt(deceiving, look, kBarLeft.x + 100, kBarLeft.y), kEmptyBarColour);
  ClientLook green = look;
  green.deceptive_colour = 0x30A040;
  EXPECT_EQ(ExpectedColourAt(deceiving, green, kBarLeft.x + 99, kBarLeft.y), 0x30A040u);
  const int y = kWatch.y + 50;
  std::vector<Colour> seen;
  for (std::uint32_t now = 0; now < 2 * kRippleBand * kRippleStepMs; now += kRippleStepMs) {
    Scene v = open;
    v.ripple = RipplePhase(now);
    seen.push_back(ExpectedColourAt(v, look, kWatch.x, y));
    // One step later, the colour of this row has come down to the next.
    EXPECT_EQ(RippleColour(RipplePhase(now + kRippleStepMs), y + 1), RippleColour(v.ripple, y));
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), kRippleColours[0]), kRippleBand);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), kRippleColours[1]), kRippleBand);
}

// Every colour the pond draws in besides the deceptive bar, and both bar colours.
const Colour kOtherColours[] = {
    kBarColour,        kOldBarColour,     kWaterColour,  kPanelColour,      kEmptyBarColour,
    kRippleColours[0], kRippleColours[1], kButtonColour, kButtonEdgeColour, kButtonTextColour};

class DeceptiveGradient : public ::testing::TestWithParam<Colour> {};

// Shaded from its flat colour, the deceptive bar has no two neighbouring pixels
// alike, so a reader of one flat colour finds no run anywhere along it; every
// shade stays near the flat colour and is none the pond draws anything else in.
// The empty track after the bar, and the normal bar, look as they always have.
TEST_P(DeceptiveGradient, NoNeighboursAlike_NoneOfThePondsColours_TrackAsBefore) {
  ClientLook look = kCurrentClient;
  look.deceptive_colour = GetParam();
  look.deceptive_gradient = true;
  const int length = 150;
  const Scene deceiving{true, true, length, true, 0};
  for (int y = kBarTrack.top; y < kBarTrack.bottom; ++y) {
    SCOPED_TRACE("row " + std::to_string(y));
    for (int x = kBarLeft.x; x < kBarLeft.x + length; ++x) {
      const Colour c = ExpectedColourAt(deceiving, look, x, y);
      ASSERT_NE(c, look.deceptive_colour) << "x " << x;
      if (x > kBarLeft.x) {
        ASSERT_NE(c, ExpectedColourAt(deceiving, look, x - 1, y)) << "x " << x;
      }
      for (int shift : {0, 16}) {  // red and blue: how purple a purple stays
        const int near = static_cast<int>((c >> shift) & 0xFF);
        const int flat = static_cast<int>((look.deceptive_colour >> shift) & 0xFF);
        ASSERT_LE(std::abs(near - flat), kGradientShades * kGradientStep) << "x " << x;
      }
      ASSERT_EQ(c & 0x00FF00, look.deceptive_colour & 0x00FF00) << "x " << x;
      ASSERT_NE(c & 0xFF, 0u) << "x " << x;  // red: no blend with it is a bar pixel
      for (Colour other : kOtherColours) ASSERT_NE(c, other) << "x " << x;
    }
    for (int x = kBarLeft.x + length; x < kBarTrack.right; ++x)
      ASSERT_EQ(ExpectedColourAt(deceiving, look, x, y), kEmptyBarColour) << "x " << x;
    ASSERT_EQ(ExpectedColourAt(Scene{true, true, length, false, 0}, look, kBarLeft.x + 7, y),
              kBarColour);
  }
}

INSTANTIATE_TEST_SUITE_P(Colours, DeceptiveGradient,
                         ::testing::Values(kDeceptiveBarColour, FromRgb(0x30A040),
                                           FromRgb(0xFFFFFF), FromRgb(0x010101), FromRgb(0x7F2080)),
                         [](const auto& info) {
                           char rgb[8];  // FromRgb swaps red and blue either way
                           std::snprintf(rgb, sizeof rgb, "%06X", FromRgb(info.param));
                           return std::string("Rgb") + rgb;
                         });

std::vector<std::wstring> Words(const std::wstring& line) {
  std::wistringstream in(line);
  std::vector<std::wstring> words;
  for (std::wstring w; in >> w;) words.push_back(w);
  return words;
}

TEST(PondOptions, ReadsEveryOption) {
  PondOptions o;
  std::string error;
  ASSERT_TRUE(ParseOptions(
      Words(L"--seed 5 --log C:\\t\\p.txt --duration 1.5 --hooked --old-client --pos -10 20 "
            L"--bite-min-ms 5 --bite-max-ms 6 --dpi-aware --level 27 --rod-grade 5 --delay-ms 150 "
            L"--upper-grade --first-state tired --flip-percent 0 --resist-percent 100 "
            L"--fight-seconds 600 --jitter-ms 80 --bar-timer --tick-ms 1300 "
            L"--deceptive-colour 2dA050 --spikes 30 --bar-timer-ms 3500-4800 "
            L"--deceptive-gradient"),
      o, error))
      << error;
  EXPECT_TRUE(o.seed_given && o.hooked && o.old_client && o.dpi_aware && o.rules.upper_grade &&
              o.rules.bar_timer);
  EXPECT_EQ(o.seed, 5u);
  EXPECT_EQ(o.log_path, L"C:\\t\\p.txt");
  EXPECT_EQ(o.duration_ms, 1500u);
  EXPECT_EQ(o.pos_x, -10);
  EXPECT_EQ(o.pos_y, 20);
  EXPECT_EQ(o.rules.bite_min_ms, 5u);
  EXPECT_EQ(o.rules.bite_max_ms, 6u);
  EXPECT_EQ(o.rules.level, 27);
  EXPECT_EQ(o.rules.rod_grade, 5);
  EXPECT_EQ(o.rules.delay_ms, 150u);
  EXPECT_EQ(o.rules.first_state, FirstState::kTired);
  EXPECT_EQ(o.rules.flip_percent, 0);
  EXPECT_EQ(o.rules.resist_percent, 100);
  EXPECT_EQ(o.rules.fight_seconds, 600u);
  EXPECT_EQ(o.rules.jitter_ms, 80u);
  EXPECT_EQ(o.rules.tick_ms, 1300u);
  EXPECT_EQ(o.deceptive_colour, 0x50A02Du);
  EXPECT_EQ(o.rules.spike_percent, 30);
  EXPECT_EQ(o.rules.bar_timer_min_ms, 3500u);
  EXPECT_EQ(o.rules.bar_timer_max_ms, 4800u);
  EXPECT_TRUE(o.deceptive_gradient);
  const ClientLook look = LookOf(o);
  EXPECT_EQ(look.bar_colour, kOldBarColour);
  EXPECT_EQ(look.watch.y, kOldWatch.y);
  EXPECT_EQ(look.deceptive_colour, 0x50A02Du);
  EXPECT_TRUE(look.deceptive_gradient);
}

TEST(PondOptions, DefaultsAreTheGamesLevel15FishAndANetworkDelay) {
  PondOptions o;
  std::string error;
  ASSERT_TRUE(ParseOptions({}, o, error));
  EXPECT_EQ(o.rules.level, 15);
  EXPECT_EQ(o.rules.rod_grade, 0);
  EXPECT_EQ(o.rules.delay_ms, 75u);
  EXPECT_FALSE(o.rules.upper_grade);
  EXPECT_EQ(o.rules.first_state, FirstState::kRandom);
  EXPECT_EQ(o.rules.flip_percent, 30);
  EXPECT_EQ(o.rules.resist_percent, 9);
  EXPECT_EQ(o.rules.fight_seconds, 0u);
  EXPECT_EQ(o.rules.jitter_ms, 0u);
  EXPECT_EQ(o.rules.tick_ms, 1000u);
  EXPECT_FALSE(o.rules.bar_timer);
  EXPECT_EQ(o.rules.spike_percent, 0);
  EXPECT_EQ(o.deceptive_colour, kDeceptiveBarColour);
  EXPECT_FALSE(o.deceptive_gradient);
  EXPECT_FALSE(LookOf(o).deceptive_gradient);
  EXPECT_EQ(LookOf(o).bar_colour, kBarColour);
}

struct TimerRangeCase {
  const wchar_t* line;
  std::uint32_t min_ms, max_ms;
};

// --bar-timer is the timer over the fourth second; --bar-timer-ms sets its range,
// whichever comes first.
TEST(PondOptions, BarTimerRanges) {
  for (const TimerRangeCase& c :
       {TimerRangeCase{L"--bar-timer", 3000, 3999},
        TimerRangeCase{L"--bar-timer-ms 3000-5000", 3000, 5000},
        TimerRangeCase{L"--bar-timer-ms 3000-3000", 3000, 3000},
        TimerRangeCase{L"--bar-timer-ms 5000-5000", 5000, 5000},
        TimerRangeCase{L"--bar-timer --bar-timer-ms 4000-4500", 4000, 4500},
        TimerRangeCase{L"--bar-timer-ms 4000-4500 --bar-timer", 4000, 4500}}) {
    PondOptions o;
    std::string error;
    SCOPED_TRACE(std::string(c.line, c.line + wcslen(c.line)));
    ASSERT_TRUE(ParseOptions(Words(c.line), o, error)) << error;
    EXPECT_TRUE(o.rules.bar_timer);
    EXPECT_EQ(o.rules.bar_timer_min_ms, c.min_ms);
    EXPECT_EQ(o.rules.bar_timer_max_ms, c.max_ms);
  }
}

TEST(PondOptions, RefusesWhatItCannotUse) {
  for (const wchar_t* line : {L"--bogus",
                              L"hooked",
                              L"--seed",
                              L"--seed x",
                              L"--seed -1",
                              L"--pos 1",
                              L"--pos 1 y",
                              L"--duration 0",
                              L"--duration soon",
                              L"--bite-min-ms 900 --bite-max-ms 800",
                              L"--first-state sleepy",
                              L"--log",
                              L"--dpi-aware yes",
                              L"--level 0",
                              L"--level 28",
                              L"--rod-grade 6",
                              L"--rod-grade -1",
                              L"--delay-ms -1",
                              L"--delay-ms 5ms",
                              L"--flip-percent 101",
                              L"--resist-percent x",
                              L"--fight-seconds 0",
                              L"--jitter-ms -5",
                              L"--tick-ms 0",
                              L"--bar-timer on",
                              L"--bar-timer-ms",
                              L"--bar-timer-ms 4000",
                              L"--bar-timer-ms 4000-",
                              L"--bar-timer-ms -4000",
                              L"--bar-timer-ms 2999-4000",
                              L"--bar-timer-ms 3000-5001",
                              L"--bar-timer-ms 4500-4000",
                              L"--bar-timer-ms 4000-4500-4800",
                              L"--bar-timer-ms 4000..4500",
                              L"--bar-timer-ms x-4000",
                              L"--spikes",
                              L"--spikes -1",
                              L"--spikes 101",
                              L"--spikes 5%",
                              L"--deceptive-gradient yes",
                              L"--grace 0",
                              L"--upper-grade 1",
                              L"--deceptive-colour",
                              L"--deceptive-colour 12345",
                              L"--deceptive-colour 0x1234",
                              L"--deceptive-colour +12345",
                              L"--deceptive-colour 00B3FC",     // no red: a blend may be the bar
                              L"--deceptive-colour 3C3228"}) {  // the fishing window's
    PondOptions o;
    std::string error;
    EXPECT_FALSE(ParseOptions(Words(line), o, error)) << std::string(line, line + wcslen(line));
    EXPECT_NE(error, "");
  }
}

// A flat colour whose shades would meet one of the pond's own is refused with the
// gradient, whichever option comes first, and taken without it.
TEST(PondOptions, GradientRefusesAColourItWouldShadeIntoThePanels) {
  const Colour near_panel = FromRgb(0x393225);  // a shade lighter in red and blue: the panel
  ASSERT_EQ(DeceptiveShade(near_panel, 1), kPanelColour);
  for (const wchar_t* line : {L"--deceptive-colour 393225 --deceptive-gradient",
                              L"--deceptive-gradient --deceptive-colour 393225"}) {
    PondOptions o;
    std::string error;
    EXPECT_FALSE(ParseOptions(Words(line), o, error)) << std::string(line, line + wcslen(line));
    EXPECT_NE(error.find("--deceptive-gradient"), std::string::npos) << error;
  }
  PondOptions o;
  std::string error;
  EXPECT_TRUE(ParseOptions(Words(L"--deceptive-colour 393225"), o, error)) << error;
}

}  // namespace
