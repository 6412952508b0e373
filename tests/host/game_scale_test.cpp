// How far the game's window is stretched, and the distances Start takes from it.
#include "core/game_scale.h"

#include <gtest/gtest.h>

#include "core/game_contract.h"
#include "fake_platform.h"
#include "fishing/start_scale.h"

namespace {

struct ScaleCase {
  const char* name;
  GameWindowDpi dpi;
  Point watch;     // for the bar at (100, 700), current clients
  Point oldWatch;  // the same, older clients
  std::int32_t cap;
};

// The bar's left end at (100, 700); unstretched the watch pixel lies at (300, 460),
// or (300, 480) for older clients, and a run counts up to 211.
const ScaleCase kScales[] = {
    {"At100", {96, 96, false}, {300, 460}, {300, 480}, 211},
    {"At125", {120, 96, false}, {350, 400}, {350, 425}, 264},
    {"At150", {144, 96, false}, {400, 340}, {400, 370}, 317},
    {"At175", {168, 96, false}, {450, 280}, {450, 315}, 369},
    {"At200", {192, 96, false}, {500, 220}, {500, 260}, 422},
    // A game drawn for the system's 120 DPI, shown on a 144-DPI monitor.
    {"SystemAwareGameOnAnotherMonitor", {144, 120, false}, {340, 412}, {340, 436}, 253},
    // A game that scales itself is drawn as it is, whatever the monitor.
    {"DpiAwareGame", {144, 144, true}, {300, 460}, {300, 480}, 211},
    {"DpiAwareGameTellingItsOldDpi", {144, 96, true}, {300, 460}, {300, 480}, 211},
    // Windows 7 and XP: neither call; 8.1: the monitor's only.
    {"NoCalls", {0, 0, false}, {300, 460}, {300, 480}, 211},
    {"NoWindowCall", {144, 0, false}, {300, 460}, {300, 480}, 211},
    {"NoMonitorCall", {0, 96, false}, {300, 460}, {300, 480}, 211},
    // A ratio beyond any setting of the system is not believed.
    {"Nonsense", {1000, 96, false}, {300, 460}, {300, 480}, 211},
};

class GameScaleTable : public ::testing::TestWithParam<ScaleCase> {};

INSTANTIATE_TEST_SUITE_P(Scales, GameScaleTable, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(GameScaleTable, WatchPointAndRunCap_ForBothClientKinds) {
  const ScaleCase& c = GetParam();
  const GameScale scale = GameScaleFrom(c.dpi);
  const Point watch = game::WatchPointFor({100, 700}, false, scale);
  const Point oldWatch = game::WatchPointFor({100, 700}, true, scale);
  EXPECT_TRUE(watch == c.watch) << watch.x << "," << watch.y;
  EXPECT_TRUE(oldWatch == c.oldWatch) << oldWatch.x << "," << oldWatch.y;
  EXPECT_EQ(game::BarRunCapFor(scale), c.cap);
  EXPECT_LE(game::BarRunCapFor(scale), game::kMaxScaledBarRun);
}

TEST(ScaleDistance, RoundsHalvesAwayFromZero) {
  const GameScale at150{144, 96};
  EXPECT_EQ(ScaleDistance(1, at150), 2);
  EXPECT_EQ(ScaleDistance(-1, at150), -2);
  EXPECT_EQ(ScaleDistance(3, at150), 5);
  EXPECT_EQ(ScaleDistance(-3, at150), -5);
  EXPECT_EQ(ScaleDistance(0, at150), 0);
  EXPECT_EQ(ScaleDistance(-240, GameScale{}), -240);
  // 500%, the system's largest setting, is still believed.
  EXPECT_EQ(game::BarRunCapFor(GameScaleFrom({480, 96, false})), game::kMaxScaledBarRun);
}

// What Start learns of the window that shows the bar, through the platform's
// report. Windows 7 and 8.0 have no DPI per monitor (nor per window): every
// monitor has the system's, and the game, which does not scale itself, draws for
// 96 and is stretched to it.
TEST(StartScale, WithoutDpiPerMonitor_TheSystemsDpiCounts) {
  struct {
    const char* name;
    GameWindowDpi reported;
    GameScale scale;
  } const cases[] = {
      {"Windows7At150", {0, 0, false, 144}, {144, 96}},
      {"Windows7At125", {0, 0, false, 120}, {120, 96}},
      {"Windows7At100", {0, 0, false, 96}, {96, 96}},
      {"NoDpiAtAll", {0, 0, false, 0}, {96, 96}},
      // Where the calls exist, theirs count, whatever the system's is.
      {"Windows10", {120, 96, false, 144}, {120, 96}},
  };
  for (const auto& c : cases) {
    fake::Reset();
    fake::SetGameWindowDpi(c.reported);
    EXPECT_EQ(StartScale(0x7, {100, 700}), c.scale) << c.name;
    EXPECT_EQ(fake::Calls(), std::vector<std::string>{"ReadGameWindowDpi(0x7, 100, 700)"})
        << c.name;
  }
}

}  // namespace
