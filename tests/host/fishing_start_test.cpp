// Start's search of the desktop and what it hands to the fishing thread, over the
// fake's scripted desktop: the bar, the stretch of the game's window, the watch
// point and the track's colour; and without a bar, fishing left off.
#include "fishing/fishing_start.h"

#include <gtest/gtest.h>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fake_platform.h"

namespace {

constexpr Color kDesk = 0x203040;
constexpr Color kPanel = 0x405060;  // the fishing window above the bar
constexpr Color kTrack = 0x14145A;  // the empty part of the bar's track
constexpr Point kBar{600, 500};
constexpr WindowHandle kChosen = 0x7;
constexpr WindowHandle kUnderTheBar = 0x9;
constexpr Point kClientOrigin{550, 120};

class FishingStart : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Reset();
    fake::SetBackground(kDesk);
    SetFishingOn(false);
    fake::SetClientArea(kChosen, {false, kClientOrigin, kClientOrigin, {1400, 900}});
    fake::SetWindowAt(kBar, kUnderTheBar);
  }
  void TearDown() override { SetFishingOn(false); }

  // The game's bar, length of the game's pixels filled, as the system stretches
  // it by monitorDpi / 96; the fishing window's panel under both watch points.
  static void ShowGame(int length, std::int32_t monitorDpi = 96) {
    const GameScale scale{monitorDpi, 96};
    fake::SetGameWindowDpi({static_cast<std::uint32_t>(monitorDpi), 96, false, 96});
    fake::SetRow(kBar, game::BarRunCapFor(scale), kTrack);
    fake::SetRow(kBar, ScaleDistance(length, scale), game::kHpBarColor);
    for (bool older : {false, true})
      fake::SetPixel(game::WatchPointFor(kBar, older, scale), kPanel);
  }

  static StartChoice Choice(bool older = false) {
    StartChoice c;
    c.barColor = game::kHpBarColor;
    c.olderClient = older;
    c.chosen = kChosen;
    return c;
  }
};

struct ScaleCase {
  std::int32_t monitorDpi;
  bool olderClient;
  Point watch;  // from the bar's left end
  std::int32_t cap;
};

class FishingStartScaled : public FishingStart, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(FishingStartScaled, TheBarFound_TheWatchPointAndTheCapStretchedWithTheGame) {
  const ScaleCase c = GetParam();
  ShowGame(100, c.monitorDpi);
  const StartFindings f = FindFishingStart(Choice(c.olderClient));
  ASSERT_TRUE(f.found);
  EXPECT_EQ(f.barPos, kBar);
  EXPECT_EQ(f.game, kChosen);
  EXPECT_EQ(f.gameOrigin, kClientOrigin);
  EXPECT_EQ(f.scale, (GameScale{c.monitorDpi, 96}));
  EXPECT_EQ(f.barRunCap, c.cap);
  EXPECT_EQ(f.watchPoint, (Point{kBar.x + c.watch.x, kBar.y + c.watch.y}));
  EXPECT_EQ(f.watchColor, kPanel);
  EXPECT_EQ(f.emptyTrackColor, kTrack);
}

INSTANTIATE_TEST_SUITE_P(Displays, FishingStartScaled,
                         ::testing::Values(ScaleCase{96, false, {200, -240}, 211},
                                           ScaleCase{96, true, {200, -220}, 211},
                                           ScaleCase{144, false, {300, -360}, 317},
                                           ScaleCase{144, true, {300, -330}, 317}));

TEST_F(FishingStart, NoWindowChosen_TheGameIsTheWindowThatShowsTheBar) {
  ShowGame(100);
  StartChoice c = Choice();
  c.chosen = 0;
  c.anyWindow = true;
  EXPECT_EQ(FindFishingStart(c).game, kUnderTheBar);
}

TEST_F(FishingStart, AFullBar_NoTrackColourSeen) {
  ShowGame(game::kMaxBarRun);
  const StartFindings f = FindFishingStart(Choice());
  ASSERT_TRUE(f.found);
  EXPECT_EQ(f.emptyTrackColor, kInvalidColor);
}

// What the fishing thread finds the moment it sees fishing on.
struct SeenAtFishingOn {
  bool on = false;
  Point bar, watch, origin;
  WindowHandle game = 0;
  Color watchColor = 0, track = 0;
  std::int32_t cap = 0;
  FishingHold held = FishingHold::None;
  bool buttonCovered = false;
  FishingEnd ended = FishingEnd::None;
};
SeenAtFishingOn seen;

void SetFishingOnSeeingAll(bool on) {
  seen = {on,
          HpBarPos.Load(),
          WatchPoint.Load(),
          GameOrigin.Load(),
          Read(GameWnd),
          Read(WatchColor),
          Read(EmptyTrackColor),
          Read(BarRunCap),
          Read(FishingHeld),
          Read(SkillButtonCovered),
          Read(FishingEnded)};
  SetFishingOn(on);
}

TEST_F(FishingStart, BarFound_EveryValueHandedOverBeforeFishingGoesOn) {
  ShowGame(100, 144);
  // What the last fishing left.
  Write(FishingHeld, FishingHold::Covered);
  Write(SkillButtonCovered, true);
  Write(FishingEnded, FishingEnd::GameClosed);
  const StartFindings f = FindFishingStart(Choice());
  seen = {};
  PublishStart(f, SetFishingOnSeeingAll);
  EXPECT_TRUE(IsFishingOn());
  ASSERT_TRUE(seen.on);
  EXPECT_EQ(seen.bar, kBar);
  EXPECT_EQ(seen.game, kChosen);
  EXPECT_EQ(seen.origin, kClientOrigin);
  EXPECT_EQ(seen.cap, 317);
  EXPECT_EQ(seen.track, kTrack);
  EXPECT_EQ(seen.watch, f.watchPoint);
  EXPECT_EQ(seen.watchColor, kPanel);
  EXPECT_EQ(seen.held, FishingHold::None);
  EXPECT_FALSE(seen.buttonCovered);
  EXPECT_EQ(seen.ended, FishingEnd::None);
}

TEST_F(FishingStart, NoBar_FishingStaysOffAndTheBarPositionIsNone) {
  // The panel alone: the fishing window with no fish on the line.
  fake::SetPixel(game::WatchPointFor(kBar, false), kPanel);
  const StartFindings f = FindFishingStart(Choice());
  EXPECT_FALSE(f.found);
  EXPECT_EQ(f.game, 0u);
  PublishStart(f);
  EXPECT_FALSE(IsFishingOn());
  EXPECT_EQ(HpBarPos.Load(), (Point{-1, -1}));
  EXPECT_EQ(Read(GameWnd), 0u);
}

}  // namespace
