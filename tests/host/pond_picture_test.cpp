// The pond's picture and command line, without a window: where a stretched window
// shows the watch square, how the ripples drift, which options it takes.
#include "pond_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
            L"--deceptive-colour 2dA050"),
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
  EXPECT_EQ(o.deceptive_colour, kDeceptiveBarColour);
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

}  // namespace
