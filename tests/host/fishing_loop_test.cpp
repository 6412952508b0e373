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
  // Reads: watch, bar test, then the run: left end, offset 0, left end, offset 1 ...
  fake::AfterReads(8, [] { ShowBar(0); });
  StartFishing();
  RunUntil(250);
  EXPECT_EQ(TraceStart(2), (Steps{"sleep 100", "sleep 100"}));
  const auto reads = fake::Calls("ReadScreenPixel");
  EXPECT_EQ(reads.at(8), "ReadScreenPixel(100, 700)");  // the left end, found lost
  EXPECT_EQ(reads.at(9), "ReadScreenPixel(300, 460)");  // next pass, no pause between
}

TEST_P(LoopOutcome, SteadyBar_ShotThenReeling_AndNoLongerAwaiting) {
  ShowBar(50);
  fake::At(BetweenMs() + 1, [] { ShowBar(0); });
  StartFishing();
  RunUntil(BetweenMs() + 1500);
  EXPECT_EQ(TraceStart(6), (Steps{Between(), "F4", "F2", AfterSkill(), "sleep 100", "sleep 100"}));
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
  EXPECT_EQ(TraceStart(10), (Steps{Between(), "F4", "F2", AfterSkill(), "F1", "sleep 1000",
                                   "sleep 100", Awaiting(), "sleep 100", Awaiting()}));
}

TEST_P(LoopOutcome, ChangingBar_ShotThenPumping) {
  ShowBar(120);
  fake::At(300, [] { ShowBar(119); });
  StartFishing();
  RunUntil(3 * BetweenMs());
  EXPECT_EQ(TraceStart(7), (Steps{Between(), "F4", "F3", AfterSkill(), Between(), "F4", "F2"}));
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
                         ::testing::Values(LengthPair{120, 119, "F3"}, LengthPair{119, 120, "F3"},
                                           LengthPair{250, 250, "F2"}, LengthPair{211, 300, "F2"},
                                           LengthPair{210, 211, "F3"}, LengthPair{1, 1, "F2"}));

TEST_P(LoopLengths, AnyDifferencePumps_EqualOrBothFullReels) {
  ShowBar(GetParam().first);
  fake::At(300, [] { ShowBar(GetParam().second); });
  StartFishing();
  RunUntil(500);
  EXPECT_EQ(Trace(), (Steps{SleepOf(kSearchPause), "F4", GetParam().key, "sleep 500"}));
}

// ---- fishing switched on and off ----

using Loop = LoopFixture;

TEST_F(Loop, FishingOff_IdlesEverySecondAndReadsNothing) {
  RunUntil(3500);
  EXPECT_EQ(Trace(), (Steps(4, "sleep 1000")));
  EXPECT_EQ(fake::PixelReads(), 0u);
  EXPECT_TRUE(fake::Calls("KeyMode").empty());
}

TEST_F(Loop, StopDuringPauseBetweenRuns_StillFinishesThePass) {
  ShowBar(50);
  StartFishing();
  RunUntil(300);
  EXPECT_EQ(Trace(), (Steps{SleepOf(kSearchPause), "F4", "F2", "sleep 500"}));
  // The second run was measured after the Stop.
  EXPECT_GT(fake::Calls("ReadScreenPixel").size(), 200u);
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
  EXPECT_EQ(TraceStart(8), (Steps{SleepOf(kSearchPause), "F4", "F2", "sleep 500", "sleep 1000",
                                  "sleep 1000", "sleep 100", "sleep 100"}));
}

TEST_F(Loop, TerminationWhileSkillPairsGoOn_WaitsForFishingOff) {
  ShowBar(50);
  StartFishing();
  RunUntil(6000, /*terminateAt=*/100);
  const Steps trace = Trace();
  EXPECT_GE(std::count(trace.begin(), trace.end(), "F2"), 5);
  EXPECT_EQ(trace.back(), "sleep 500");  // ended right after the pass, no idle cycle
}

TEST_F(Loop, UnreadableWatchPixel_NeverCasts) {
  WatchPoint.Store({-5, -5});
  Write(WatchColor, kInvalidColor);
  HpBarPos.Store({-1, -1});
  SetFishingOn(true);
  RunUntil(10000);
  const Steps trace = Trace();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "F1"), 0);
  EXPECT_EQ(TraceStart(2), (Steps{"sleep 100", "sleep 200"}));
}

TEST_F(Loop, WatchPixelNeverShows_CastsEverySecond) {
  ShowPanel(false);
  ShowBar(50);
  StartFishing();
  RunUntil(2500);
  EXPECT_EQ(Trace(), (Steps{"F1", "sleep 1000", "F1", "sleep 1000", "F1", "sleep 1000"}));
  EXPECT_EQ(fake::PixelReads(), 3u);
}

class LoopSearchPause : public LoopFixture, public ::testing::WithParamInterface<std::int32_t> {};

INSTANTIATE_TEST_SUITE_P(ZeroOrNegative, LoopSearchPause,
                         ::testing::Values(0, -1, -5000, INT32_MIN));

TEST_P(LoopSearchPause, SecondRunFollowsAtOnce) {
  ShowBar(50);
  StartFishing();
  Write(SearchPause, GetParam());
  RunUntil(1);
  EXPECT_EQ(Trace(), (Steps{"sleep 0", "F4", "F2", "sleep 500"}));
}

// ---- shared values read again at every use ----

// A value changed in the middle of a pass, and what its very next use shows. The
// steady bar is 50 long, so an untouched first run takes 102 reads: reads 1 and 2
// are the watch and bar tests, 3 and 4 the run's first step (left end, offset 0),
// 5 and 6 its second, 7 (the run's fifth read) the left end of its third.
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
    // The bar colour changes right after the run's fifth read, before that pixel
    // is compared: the left end no longer matches, so the run ends there and the
    // pass with it, without a pause; the next pass's bar test sees no bar either.
    {"HpBarColor",
     7,
     [] { Write(HpBarColor, game::kOldHpBarColor); },
     300,
     {"sleep 100", "sleep 100", "sleep 100"},
     9,
     "ReadScreenPixel(300, 460)"},
    // The position moves mid-run: the next read is on the other bar's row, and the
    // run counts on along it to 80 (offsets 2 to 79 bar-coloured, 80 not).
    {"HpBarPos",
     7,
     [] { HpBarPos.Store(kOtherBar); },
     1,
     {kBetweenRuns, "F4", "F2", "sleep 500"},
     2 + 6 + 2 * 78,
     "ReadScreenPixel(102, 800)"},
    // The pause between the runs is read when it is taken.
    {"SearchPause",
     5,
     [] { Write(SearchPause, std::int32_t{1234}); },
     1,
     {"sleep 1234", "F4", "F2", "sleep 500"},
     104,
     nullptr},
    // The next pass follows at once in the same cycle, and its watch test sees the
    // new values: the fishing window counts as closed, so it casts.
    {"WatchColor",
     5,
     [] { Write(WatchColor, kInvalidColor); },
     1300,
     {kBetweenRuns, "F4", "F2", "sleep 500", "F1", "sleep 1000"},
     104,
     nullptr},
    {"WatchPoint",
     5,
     [] {
       WatchPoint.Store({160, 700});
     },  // on the bar's row past its end: water
     1300,
     {kBetweenRuns, "F4", "F2", "sleep 500", "F1", "sleep 1000"},
     104,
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
  std::size_t reads = 0;
  for (const fake::Call& call : fake::Log()) {
    if (call.what.compare(0, 6, "Sleep(") == 0) break;
    reads += call.what.compare(0, 15, "ReadScreenPixel") == 0;
  }
  EXPECT_EQ(reads, c.readsBeforeFirstPause);
  if (c.readAfterChange) {
    EXPECT_EQ(fake::Calls("ReadScreenPixel").at(c.afterReads), c.readAfterChange);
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
    EXPECT_EQ(MeasureBarRun(), c.measured) << "bar of " << c.shown;
  }
}

TEST_F(BarRun, ReadsLeftEndBeforeEveryPixel_Offsets0To210) {
  ShowBar(400);
  fake::ClearLog();
  ASSERT_EQ(MeasureBarRun(), 211);
  const auto reads = fake::Calls("ReadScreenPixel");
  ASSERT_EQ(reads.size(), 422u);
  for (int n = 0; n < 211; ++n) {
    EXPECT_EQ(reads[2 * n], "ReadScreenPixel(100, 700)");
    EXPECT_EQ(reads[2 * n + 1], "ReadScreenPixel(" + std::to_string(100 + n) + ", 700)");
  }
}

TEST_F(BarRun, EndsAtTheScreensRightEdge) {
  HpBarPos.Store({1850, 700});
  fake::SetRow({1850, 700}, 300, HpBarColor.load());
  EXPECT_EQ(MeasureBarRun(), 70);
}

TEST_F(BarRun, LeftEndGoneBetweenItsTwoReads_GivesZero) {
  ShowBar(50);
  fake::AfterReads(1, [] { ShowBar(0); });
  EXPECT_EQ(MeasureBarRun(), 0);
}

TEST_F(BarRun, LeftEndLostMidRun_GivesNoLength) {
  ShowBar(50);
  fake::AfterReads(30, [] { fake::SetPixel(kBar, kWater); });
  EXPECT_EQ(MeasureBarRun(), std::nullopt);
}

TEST_F(BarRun, UnreadablePixelIsNeverBarColour) {
  Write(HpBarColor, kInvalidColor);
  EXPECT_FALSE(IsBarColor(kInvalidColor));
  Write(HpBarColor, game::kOldHpBarColor);
  EXPECT_TRUE(IsBarColor(game::kOldHpBarColor));
  EXPECT_FALSE(IsBarColor(game::kHpBarColor));
}

}  // namespace
