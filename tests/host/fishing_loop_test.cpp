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
  int AfterSkillMs() const { return OldClient() ? 1200 : 500; }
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

// The fight measures the bar every 100 ms; once it has gone, the passes look for
// it again, and as the bar has been seen, a pass without it pauses 100 ms only.
TEST_P(LoopOutcome, BarLostMidFight_NoKey_PassesLookAgain) {
  ShowBar(50);
  fake::At(301, [] { ShowBar(0); });
  StartFishing();
  RunUntil(BetweenMs() + 250);
  EXPECT_EQ(FightTrace(3), (Steps{"sleep 400", "sleep 100", "sleep 100"}));
  EXPECT_EQ(fake::Calls("PostWindowMessage").size(), 0u);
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

// A still bar: the pause between two lengths, then Fishing Shot and Pumping. The
// bar gone, the next pass without it pauses 100 ms only: no longer awaiting.
TEST_P(LoopOutcome, SteadyBar_ShotThenPumping_AndNoLongerAwaiting) {
  ShowBar(50);
  fake::At(BetweenMs() + 1, [] { ShowBar(0); });
  StartFishing();
  RunUntil(BetweenMs() + 1500);
  EXPECT_EQ(FightTrace(6), (Steps{Between(), "F4", "F3", "sleep 100", "sleep 100", "sleep 100"}));
}

// Pumping again: not before the pause after the skill, and never within the
// skill's reuse, which the server would refuse.
TEST_P(LoopOutcome, SteadyBar_PumpsAgainOutsideItsReuse) {
  ShowBar(50);
  StartFishing();
  RunUntil(BetweenMs() + 2500);
  const int again = std::max(AfterSkillMs(), 2100);
  EXPECT_EQ(FightTrace(6), (Steps{Between(), "F4", "F3", SleepOf(again), "F4", "F3"}));
}

// The fish caught, the window closes and the line is cast again: until the next
// bite, passes without a bar look less often once more.
TEST_P(LoopOutcome, CastAfterAFight_AwaitsTheBarAgain) {
  ShowBar(50);
  fake::At(BetweenMs() + 1, [] {
    ShowBar(0);
    ShowPanel(false);
  });
  fake::At(BetweenMs() + 500, [] { ShowPanel(true); });
  StartFishing();
  RunUntil(BetweenMs() + 3000);
  EXPECT_EQ(FightTrace(8), (Steps{Between(), "F4", "F3", "sleep 100", "F1", "sleep 1000",
                                  "sleep 100", Awaiting()}));
}

// The fish fights while its bar grows: Reeling as soon as it is seen. Once the bar
// has not grown for the pause between two lengths, the fish is tired.
TEST_P(LoopOutcome, GrowingBar_ShotThenReeling_ThenStillBarPumping) {
  ShowBar(119);
  fake::At(300, [] { ShowBar(120); });
  StartFishing();
  RunUntil(4 * BetweenMs());
  EXPECT_EQ(FightTrace(6),
            (Steps{"sleep 300", "F4", "F2", SleepOf(std::max(BetweenMs() + 100, AfterSkillMs())),
                   "F4", "F3"}));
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

// Growth reels as soon as it shows; a bar that has not grown pumps once it has held
// for the pause between two lengths.
std::vector<std::string> ExpectedPass(const LengthPair& pair, int searchPause) {
  const int decidedAt = std::string(pair.key) == "F2" ? 300 : searchPause;
  return {SleepOf(decidedAt), "F4", pair.key, SleepOf(searchPause + 100 - decidedAt)};
}

TEST_P(LoopLengths, GrowthReels_EqualShorterOrBothFullPumps) {
  ShowBar(GetParam().first);
  fake::At(300, [] { ShowBar(GetParam().second); });
  StartFishing();
  RunUntil(kSearchPause + 50);
  EXPECT_EQ(FightTrace(), ExpectedPass(GetParam(), kSearchPause));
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
  RunUntil(kSearchPause + 50);
  EXPECT_EQ(FightTrace(), ExpectedPass(GetParam(), kSearchPause));
  for (const std::string& copy : fake::Calls("CaptureScreenRow"))
    EXPECT_EQ(copy, "CaptureScreenRow(100, 700, 317)");
}

// ---- fishing switched on and off ----

using Loop = LoopFixture;

TEST_F(Loop, FishingOff_IdlesEverySecondAndReadsNothing) {
  RunUntil(3500);
  EXPECT_EQ(Trace(), (Steps(4, "sleep 1000")));
  EXPECT_EQ(fake::ScreenReads(), 0u);
  EXPECT_TRUE(fake::Calls("KeyMode").empty());
}

// Stop in mid-fight: the sample under way is the last, with no key after it.
TEST_F(Loop, StopMidFight_NoKeyAfterIt) {
  ShowBar(50);
  StartFishing();
  fake::At(300, [] { SetFishingOn(false); });
  RunUntil(3000);
  EXPECT_EQ(FightTrace(2), (Steps{"sleep 300", "sleep 1000"}));
  EXPECT_EQ(fake::Calls("PostWindowMessage").size(), 0u);
  EXPECT_EQ(fake::Calls("CaptureScreenRow").size(), 4u);
}

TEST_F(Loop, StopAndStartAgain_KeepsAwaitingBarCleared) {
  ShowBar(50);
  StartFishing();
  fake::At(300, [] { SetFishingOn(false); });
  fake::At(2500, [] {
    ShowBar(0);
    StartFishing();
  });
  RunUntil(3450);
  EXPECT_EQ(FightTrace(6), (Steps{"sleep 300", "sleep 1000", "sleep 1000", "sleep 1000",
                                  "sleep 100", "sleep 100"}));
}

// Nothing in the program asks the thread to end; were it asked in mid-fight, the
// fight would go on until fishing is switched off, with no idle cycle after.
TEST_F(Loop, TerminationMidFight_FightGoesOnUntilFishingOff) {
  ShowBar(50);
  StartFishing();
  RunUntil(6000, /*terminateAt=*/100);
  const Steps trace = Trace();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "F3"), 3);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "sleep 1000"), 0);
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

TEST_P(LoopSearchPause, SecondLengthIsTheFirst_PumpsAtOnce) {
  ShowBar(50);
  StartFishing();
  Write(SearchPause, GetParam());
  RunUntil(1);
  EXPECT_EQ(FightTrace(2), (Steps{"F4", "F3"}));
  EXPECT_EQ(fake::Calls("CaptureScreenRow").size(), 2u);  // the second after the stop
}

// ---- shared values read again at every use ----

// A value changed in the middle of a pass, and what its very next use shows. A
// pass reads the watch pixel and the bar's left end; once it has found the bar, a
// fight measures it every 100 ms, each time with one copy of its row that reads
// the bar's position and colour once.
struct LiveChange {
  const char* name;
  std::uint64_t afterReads;  // the change comes right after this many reads
  void (*change)();
  std::int64_t stopAt;
  Steps trace;                        // the start of FightTrace()
  std::size_t readsBeforeFirstPause;  // the reads before the first pause
  const char* readAfterChange;        // when the next use is a read: that read
};

constexpr Point kOtherBar{100, 800};           // a second bar, 80 long
const std::string kBetweenRuns = "sleep 700";  // the SearchPause fishing starts with

// The fight ends as the bar's left end turns to water: the next pass follows.
void EndTheFight() { fake::SetPixel({100, 700}, 0x806020); }

const LiveChange kLiveChanges[] = {
    // The bar colour changes between the bar test's read and its comparison: the
    // test compares with the new colour and sees no bar of it. The pixel, of
    // another colour now, may be a night fish's bar: one copy of its row shows no
    // track after it.
    {"HpBarColorAtBarTest",
     2,
     [] { Write(HpBarColor, game::kOldHpBarColor); },
     250,
     {"sleep 100", "sleep 200"},
     3,
     nullptr},
    // Changed after the fight's first length: the next measurement seeks the new
    // colour and loses the bar.
    {"HpBarColorMidFight",
     3,
     [] { Write(HpBarColor, game::kOldHpBarColor); },
     900,
     {"sleep 100", "sleep 100", "sleep 100"},
     3,
     "CaptureScreenRow(100, 700, 211)"},
    // The position moves after the first length (50 long): the next copies the
    // other bar's row (80 long), so the bar has grown: Reeling at once.
    {"HpBarPos",
     3,
     [] { HpBarPos.Store(kOtherBar); },
     750,
     {"sleep 100", "F4", "F2"},
     3,
     "CaptureScreenRow(100, 800, 211)"},
    // The pause between the lengths is read at every measurement.
    {"SearchPause",
     3,
     [] { Write(SearchPause, std::int32_t{1234}); },
     1350,
     {"sleep 1300", "F4", "F3"},
     3,
     nullptr},
    // The fight over, the next pass's watch test sees the new values: the fishing
    // window counts as closed, so it casts.
    {"WatchColor",
     3,
     [] {
       Write(WatchColor, kInvalidColor);
       EndTheFight();
     },
     1300,
     {"sleep 100", "F1", "sleep 1000"},
     3,
     nullptr},
    {"WatchPoint",
     3,
     [] {
       WatchPoint.Store({160, 700});  // on the bar's row past its end: water
       EndTheFight();
     },
     1300,
     {"sleep 100", "F1", "sleep 1000"},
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
  EXPECT_EQ(FightTrace(c.trace.size()), c.trace);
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

// Each read of the screen may cost a frame of a compositor. A fish on the line
// costs one read a measurement, ten a second at most, whatever the bar's length;
// the watch pixel and the bar test only before the fight.
TEST_F(Loop, Fight_TenReadsASecond_EachACopyOfTheBarsRow) {
  ShowBar(211);
  StartFishing();
  RunUntil(10000);
  const Steps reads = ScreenReadCalls(SIZE_MAX);
  ASSERT_GE(reads.size(), 3u);
  EXPECT_EQ(reads[0], "ReadScreenPixel(300, 460)");
  EXPECT_EQ(reads[1], "ReadScreenPixel(100, 700)");
  EXPECT_EQ(std::count(reads.begin() + 2, reads.end(), "CaptureScreenRow(100, 700, 211)"),
            static_cast<long>(reads.size() - 2));
  EXPECT_LE(reads.size(), 2u + 101u);
}

TEST_F(BarRun, UnreadablePixelIsNeverBarColour) {
  Write(HpBarColor, kInvalidColor);
  EXPECT_FALSE(IsBarColor(kInvalidColor));
  Write(HpBarColor, game::kOldHpBarColor);
  EXPECT_TRUE(IsBarColor(game::kOldHpBarColor));
  EXPECT_FALSE(IsBarColor(game::kHpBarColor));
}

}  // namespace
