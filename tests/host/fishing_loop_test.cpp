// The fishing loop against the fake screen and clock: what each kind of pass
// sends and how long it pauses, in both client modes.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fake_platform.h"
#include "fishing/bar_run.h"
#include "loop_fixture.h"

namespace {

using Steps = std::vector<std::string>;

std::string SleepOf(int ms) { return "sleep " + std::to_string(ms); }

// ---- one pass of each kind, and what it leaves of AwaitingBar ----

class LoopOutcome : public LoopFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    fake::SetOldClientMode(OldClient());
  }
  bool OldClient() const { return GetParam(); }
  std::string Awaiting() const { return SleepOf(OldClient() ? 400 : 200); }
  int BetweenMs() const { return OldClient() ? 1000 : kSearchPause; }
  std::string Between() const { return SleepOf(BetweenMs()); }
  std::string AfterSkill() const { return SleepOf(OldClient() ? 1200 : 500); }
};

INSTANTIATE_TEST_SUITE_P(ClientModes, LoopOutcome, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OldClient" : "Current"; });

TEST_P(LoopOutcome, WatchPixelChanged_CastsAndThenAwaitsTheBar) {
  ShowPanel(false);
  fake::At(500, [] { ShowPanel(true); });
  StartFishing();
  RunUntil(3000);
  EXPECT_EQ(TraceStart(6),
            (Steps{"F1", "sleep 1000", "sleep 100", Awaiting(), "sleep 100", Awaiting()}));
  // The casting pass reads the watch pixel only, never the bar.
  EXPECT_EQ(fake::Calls("ReadScreenPixel").front(), "ReadScreenPixel(300, 460)");
  EXPECT_EQ(fake::Calls("ReadScreenPixel").at(1), "ReadScreenPixel(300, 460)");
}

TEST_P(LoopOutcome, NoBarWhileAwaiting_PausesTheLongerWay) {
  StartFishing();
  RunUntil(2000);
  EXPECT_EQ(TraceStart(4), (Steps{"sleep 100", Awaiting(), "sleep 100", Awaiting()}));
  EXPECT_EQ(fake::Calls("OldClientMode").size(), fake::Calls("Sleep(100)").size());
}

TEST_P(LoopOutcome, BarLostDuringSecondRun_KeepsOnlyThePauseBetweenRuns) {
  ShowBar(50);
  fake::At(100, [] { ShowBar(0); });
  StartFishing();
  RunUntil(BetweenMs() + 250);
  // Once the bar has been seen, a pass without it pauses 100 ms only.
  EXPECT_EQ(TraceStart(4), (Steps{Between(), "sleep 100", "sleep 100", "sleep 100"}));
}

TEST_P(LoopOutcome, BarLostDuringFirstRun_EndsThePassAtOnce) {
  ShowBar(50);
  // Reads: watch, bar test, then the run's copy of the row, which finds it gone.
  fake::AfterReads(2, [] { ShowBar(0); });
  StartFishing();
  RunUntil(250);
  EXPECT_EQ(TraceStart(2), (Steps{"sleep 100", "sleep 100"}));
  EXPECT_EQ(ScreenReadCalls(4), (Steps{"ReadScreenPixel(300, 460)", "ReadScreenPixel(100, 700)",
                                       "CaptureScreenRow(100, 700, 211)",
                                       // the next pass, with no pause between
                                       "ReadScreenPixel(300, 460)"}));
  EXPECT_EQ(ReadsBeforeFirstPause(), 5u);  // up to the next pass's bar test
}

TEST_P(LoopOutcome, SteadyBar_ShotThenPumping_AndNoLongerAwaiting) {
  ShowBar(50);
  fake::At(BetweenMs() + 1, [] { ShowBar(0); });
  StartFishing();
  RunUntil(BetweenMs() + 1500);
  EXPECT_EQ(TraceStart(6), (Steps{Between(), "F4", "F3", AfterSkill(), "sleep 100", "sleep 100"}));
}

// The fish caught, the window closes and the line is cast again: until the next
// bite, passes without a bar look less often once more.
TEST_P(LoopOutcome, CastAfterASkillPair_AwaitsTheBarAgain) {
  ShowBar(50);
  fake::At(BetweenMs() + 1, [] {
    ShowBar(0);
    ShowPanel(false);
  });
  const int castAt = BetweenMs() + (OldClient() ? 1200 : 500);
  fake::At(castAt + 500, [] { ShowPanel(true); });
  StartFishing();
  RunUntil(castAt + 2000);
  EXPECT_EQ(TraceStart(10), (Steps{Between(), "F4", "F3", AfterSkill(), "F1", "sleep 1000",
                                   "sleep 100", Awaiting(), "sleep 100", Awaiting()}));
}

// The fish fights while its bar grows; once it holds still it is tired.
TEST_P(LoopOutcome, GrowingBar_ShotThenReeling_ThenStillBarPumping) {
  ShowBar(119);
  fake::At(300, [] { ShowBar(120); });
  StartFishing();
  RunUntil(3 * BetweenMs());
  EXPECT_EQ(TraceStart(7), (Steps{Between(), "F4", "F2", AfterSkill(), Between(), "F4", "F3"}));
}

TEST_P(LoopOutcome, ChangingOldClientBoxWhileFishing_NextPauseFollowsIt) {
  StartFishing();
  fake::At(150, [this] { fake::SetOldClientMode(!OldClient()); });
  RunUntil(1000);
  const std::string other = SleepOf(OldClient() ? 200 : 400);
  EXPECT_EQ(TraceStart(4), (Steps{"sleep 100", Awaiting(), "sleep 100", other}));
}

// ---- pairs of lengths ----

struct LengthPair {
  int first;
  int second;
  const char* key;
};

class LoopLengths : public LoopFixture, public ::testing::WithParamInterface<LengthPair> {};

INSTANTIATE_TEST_SUITE_P(Pairs, LoopLengths,
                         ::testing::Values(LengthPair{120, 119, "F3"}, LengthPair{119, 120, "F2"},
                                           LengthPair{250, 250, "F3"}, LengthPair{211, 300, "F3"},
                                           LengthPair{210, 211, "F2"}, LengthPair{1, 1, "F3"},
                                           LengthPair{200, 1, "F3"}));

TEST_P(LoopLengths, GrowthReels_EqualShorterOrBothFullPumps) {
  ShowBar(GetParam().first);
  fake::At(300, [] { ShowBar(GetParam().second); });
  StartFishing();
  RunUntil(500);
  EXPECT_EQ(Trace(), (Steps{SleepOf(kSearchPause), "F4", GetParam().key, "sleep 500"}));
}

// At 150% a fish with 200 of the game's pixels of HP shows 300 of the screen's:
// with the game's 211 as the cap, a fighting fish would look still (240 to 250).
class LoopLengthsAt150 : public LoopFixture, public ::testing::WithParamInterface<LengthPair> {};

INSTANTIATE_TEST_SUITE_P(Pairs, LoopLengthsAt150,
                         ::testing::Values(LengthPair{300, 290, "F3"}, LengthPair{240, 250, "F2"},
                                           LengthPair{300, 300, "F3"}, LengthPair{317, 400, "F3"},
                                           LengthPair{316, 317, "F2"}));

TEST_P(LoopLengthsAt150, TheStretchedBarIsMeasuredWhole) {
  Write(BarRunCap, game::BarRunCapFor({144, 96}));
  ShowBar(GetParam().first);
  fake::At(300, [] { ShowBar(GetParam().second); });
  StartFishing();
  RunUntil(500);
  EXPECT_EQ(Trace(), (Steps{SleepOf(kSearchPause), "F4", GetParam().key, "sleep 500"}));
  EXPECT_EQ(fake::ScreenReads(), 4u);
}

// ---- fishing switched on and off ----

using Loop = LoopFixture;

TEST_F(Loop, FishingOff_IdlesEverySecondAndReadsNothing) {
  RunUntil(3500);
  EXPECT_EQ(Trace(), (Steps(4, "sleep 1000")));
  EXPECT_EQ(fake::ScreenReads(), 0u);
  EXPECT_TRUE(fake::Calls("KeyMode").empty());
}

TEST_F(Loop, StopDuringPauseBetweenRuns_StillFinishesThePass) {
  ShowBar(50);
  StartFishing();
  RunUntil(300);
  EXPECT_EQ(Trace(), (Steps{SleepOf(kSearchPause), "F4", "F3", "sleep 500"}));
  // The second run was measured after the Stop.
  EXPECT_EQ(fake::Calls("CaptureScreenRow").size(), 2u);
}

TEST_F(Loop, StopAndStartAgain_KeepsAwaitingBarCleared) {
  ShowBar(50);
  StartFishing();
  fake::At(300, [] { SetFishingOn(false); });
  fake::At(2500, [] {
    ShowBar(0);
    StartFishing();
  });
  RunUntil(3350);
  EXPECT_EQ(TraceStart(8), (Steps{SleepOf(kSearchPause), "F4", "F3", "sleep 500", "sleep 1000",
                                  "sleep 1000", "sleep 100", "sleep 100"}));
}

TEST_F(Loop, TerminationWhileSkillPairsGoOn_WaitsForFishingOff) {
  ShowBar(50);
  StartFishing();
  RunUntil(6000, /*terminateAt=*/100);
  const Steps trace = Trace();
  EXPECT_GE(std::count(trace.begin(), trace.end(), "F3"), 5);
  EXPECT_EQ(trace.back(), "sleep 500");  // ended right after the pass, no idle cycle
}

// Points that no monitor shows: nothing there is in plain sight, so the loop holds
// and reads nothing.
TEST_F(Loop, UnreadablePoints_HoldAndNeverCast) {
  WatchPoint.Store({-5, -5});
  Write(WatchColor, kInvalidColor);
  HpBarPos.Store({-1, -1});
  SetFishingOn(true);
  RunUntil(10000);
  const Steps trace = Trace();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "F1"), 0);
  EXPECT_EQ(TraceStart(2), (Steps{"sleep 500", "sleep 500"}));
  EXPECT_EQ(fake::ScreenReads(), 0u);
  EXPECT_EQ(Read(FishingHeld), FishingHold::OutOfView);
}

TEST_F(Loop, WatchPixelNeverShows_CastsEverySecond) {
  ShowPanel(false);
  ShowBar(50);
  StartFishing();
  RunUntil(2500);
  EXPECT_EQ(Trace(), (Steps{"F1", "sleep 1000", "F1", "sleep 1000", "F1", "sleep 1000"}));
  EXPECT_EQ(fake::ScreenReads(), 3u);
}

class LoopSearchPause : public LoopFixture, public ::testing::WithParamInterface<std::int32_t> {};

INSTANTIATE_TEST_SUITE_P(ZeroOrNegative, LoopSearchPause,
                         ::testing::Values(0, -1, -5000, INT32_MIN));

TEST_P(LoopSearchPause, SecondRunFollowsAtOnce) {
  ShowBar(50);
  StartFishing();
  Write(SearchPause, GetParam());
  RunUntil(1);
  EXPECT_EQ(Trace(), (Steps{"sleep 0", "F4", "F3", "sleep 500"}));
}

// ---- shared values read again at every use ----

// A value changed in the middle of a pass, and what its very next use shows. A
// pass reads the screen four times: the watch pixel, the bar's left end, and the
// bar's row once for each run. A run reads the bar's position and colour once,
// for the whole of its copy of the row.
struct LiveChange {
  const char* name;
  std::uint64_t afterReads;  // the change comes right after this many reads
  void (*change)();
  std::int64_t stopAt;
  Steps trace;                        // the start of the trace
  std::size_t readsBeforeFirstPause;  // the reads before the first pause
  const char* readAfterChange;        // when the next use is a read: that read
};

constexpr Point kOtherBar{100, 800};           // a second bar, 80 long
const std::string kBetweenRuns = "sleep 700";  // the SearchPause fishing starts with

const LiveChange kLiveChanges[] = {
    // The bar colour changes between the bar test's read and its comparison: the
    // test compares with the new colour and sees no bar.
    {"HpBarColorAtBarTest",
     2,
     [] { Write(HpBarColor, game::kOldHpBarColor); },
     250,
     {"sleep 100", "sleep 200"},
     2,
     nullptr},
    // Changed after the first run: that run counted in the old colour, the second
    // seeks the new one and loses the bar, after the pause between the runs.
    {"HpBarColorBetweenRuns",
     3,
     [] { Write(HpBarColor, game::kOldHpBarColor); },
     900,
     {kBetweenRuns, "sleep 100", "sleep 100"},
     3,
     "CaptureScreenRow(100, 700, 211)"},
    // The position moves after the first run (50 long): the second run copies the
    // other bar's row (80 long), so the bar has grown.
    {"HpBarPos",
     3,
     [] { HpBarPos.Store(kOtherBar); },
     1,
     {kBetweenRuns, "F4", "F2", "sleep 500"},
     3,
     "CaptureScreenRow(100, 800, 211)"},
    // The pause between the runs is read when it is taken.
    {"SearchPause",
     3,
     [] { Write(SearchPause, std::int32_t{1234}); },
     1,
     {"sleep 1234", "F4", "F3", "sleep 500"},
     3,
     nullptr},
    // The next pass follows at once in the same cycle, and its watch test sees the
    // new values: the fishing window counts as closed, so it casts.
    {"WatchColor",
     3,
     [] { Write(WatchColor, kInvalidColor); },
     1300,
     {kBetweenRuns, "F4", "F3", "sleep 500", "F1", "sleep 1000"},
     3,
     nullptr},
    {"WatchPoint",
     3,
     [] {
       WatchPoint.Store({160, 700});
     },  // on the bar's row past its end: water
     1300,
     {kBetweenRuns, "F4", "F3", "sleep 500", "F1", "sleep 1000"},
     3,
     nullptr},
};

void PrintTo(const LiveChange& c, std::ostream* os) { *os << c.name; }

class LoopLiveValues : public LoopFixture, public ::testing::WithParamInterface<LiveChange> {};

INSTANTIATE_TEST_SUITE_P(Changes, LoopLiveValues, ::testing::ValuesIn(kLiveChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LoopLiveValues, NextUseSeesTheNewValue) {
  const LiveChange& c = GetParam();
  ShowBar(50);
  fake::SetRow(kOtherBar, 80, game::kHpBarColor);
  fake::AfterReads(c.afterReads, c.change);
  StartFishing();
  RunUntil(c.stopAt);
  EXPECT_EQ(TraceStart(c.trace.size()), c.trace);
  EXPECT_EQ(ReadsBeforeFirstPause(), c.readsBeforeFirstPause);
  if (c.readAfterChange) {
    EXPECT_EQ(ScreenReadCalls(c.afterReads + 1).back(), c.readAfterChange);
  }
}

// ---- measuring one run ----

class BarRun : public LoopFixture {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    HpBarPos.Store(kBar);
  }
};

TEST_F(BarRun, CountsUpTo211) {
  struct Case {
    int shown;
    int measured;
  };
  for (Case c : {Case{1, 1}, Case{120, 120}, Case{210, 210}, Case{211, 211}, Case{212, 211},
                 Case{400, 211}}) {
    ShowBar(c.shown);
    EXPECT_EQ(MeasureBarRun(HpBarPos.Load()), c.measured) << "bar of " << c.shown;
  }
}

// On a stretched display the game's 211 pixels are more of the screen's: the cap
// Start learnt, within what a row copy holds.
TEST_F(BarRun, CountsUpToTheCapStartLearnt_InOneCopyOfThatLength) {
  struct Case {
    std::int32_t cap;
    int shown;
    int measured;
    std::int32_t copied;
  };
  for (Case c : {Case{264, 250, 250, 264}, Case{264, 300, 264, 264}, Case{317, 300, 300, 317},
                 Case{317, 317, 317, 317}, Case{422, 500, 422, 422}, Case{141, 200, 141, 141},
                 // A cap no scale gives is kept within one pixel and the longest copy.
                 Case{0, 5, 1, 1}, Case{-3, 5, 1, 1}, Case{5000, 1200, 1055, 1055}}) {
    Write(BarRunCap, c.cap);
    ShowBar(c.shown);
    fake::ClearLog();
    EXPECT_EQ(MeasureBarRun(HpBarPos.Load()), c.measured)
        << "cap " << c.cap << ", bar of " << c.shown;
    EXPECT_EQ(fake::Calls("CaptureScreenRow"),
              Steps{"CaptureScreenRow(100, 700, " + std::to_string(c.copied) + ")"})
        << "cap " << c.cap;
  }
}

TEST_F(BarRun, OneReadOfTheRow_211PixelsFromTheLeftEnd) {
  ShowBar(400);
  fake::ClearLog();
  ASSERT_EQ(MeasureBarRun(HpBarPos.Load()), 211);
  EXPECT_EQ(fake::Calls("CaptureScreenRow"), Steps{"CaptureScreenRow(100, 700, 211)"});
  EXPECT_EQ(fake::ScreenReads(), 1u);
}

TEST_F(BarRun, EndsAtTheScreensRightEdge) {
  HpBarPos.Store({1850, 700});
  fake::SetRow({1850, 700}, 300, HpBarColor.load());
  EXPECT_EQ(MeasureBarRun(HpBarPos.Load()), 70);
}

TEST_F(BarRun, LeftEndNotOfBarColour_GivesNoLength) {
  ShowBar(50);
  fake::SetPixel(kBar, kWater);
  EXPECT_EQ(MeasureBarRun(HpBarPos.Load()), std::nullopt);
}

// The row as one copy holds it: what each pixel is, and the length counted.
struct RowCase {
  const char* name;
  std::vector<Color> row;  // from the left end; the rest of the 211 is water
  std::optional<int> length;
};

constexpr Color B = game::kHpBarColor;
constexpr Color W = 0x806020;  // water
constexpr Color X = kInvalidColor;

class BarRunRow : public ::testing::TestWithParam<RowCase> {};

INSTANTIATE_TEST_SUITE_P(
    Rows, BarRunRow,
    ::testing::Values(RowCase{"LeftEndOnly", {B}, 1},
                      RowCase{"StopsAtTheFirstGap", {B, B, B, W, B, B}, 3},
                      RowCase{"UnreadableEndsTheRun", {B, B, X, B}, 2},
                      RowCase{"UnreadableLeftEnd_Lost", {X, B, B}, std::nullopt},
                      RowCase{"OtherColourLeftEnd_Lost", {W, B, B}, std::nullopt},
                      RowCase{"FullRow", std::vector<Color>(211, B), 211}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(BarRunRow, CountsFromTheLeftEnd) {
  std::vector<Color> row = GetParam().row;
  row.resize(game::kMaxBarRun, W);
  EXPECT_EQ(CountBarRun(row.data(), game::kMaxBarRun, B), GetParam().length);
}

// A pass that ends with a skill pair reads the screen four times, whatever the
// bar's length: each read of the screen may cost a frame of a compositor.
TEST_F(Loop, SkillPairPass_FourScreenReads) {
  ShowBar(211);
  StartFishing();
  RunUntil(1);
  EXPECT_EQ(Trace(), (Steps{SleepOf(kSearchPause), "F4", "F3", "sleep 500"}));
  EXPECT_EQ(ScreenReadCalls(10),
            (Steps{"ReadScreenPixel(300, 460)", "ReadScreenPixel(100, 700)",
                   "CaptureScreenRow(100, 700, 211)", "CaptureScreenRow(100, 700, 211)"}));
}

TEST_F(BarRun, UnreadablePixelIsNeverBarColour) {
  Write(HpBarColor, kInvalidColor);
  EXPECT_FALSE(IsBarColor(kInvalidColor));
  Write(HpBarColor, game::kOldHpBarColor);
  EXPECT_TRUE(IsBarColor(game::kOldHpBarColor));
  EXPECT_FALSE(IsBarColor(game::kHpBarColor));
}

}  // namespace
