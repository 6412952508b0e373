// The bar in another colour than its own, as the game draws a night fish's while
// it deceives: read by the empty track after it, never the fishing window, the
// water, a window over the bar or the track alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fake_platform.h"
#include "fishing/bar_run.h"
#include "loop_fixture.h"

namespace {

using Steps = std::vector<std::string>;

std::string SleepOf(int ms) { return "sleep " + std::to_string(ms); }

constexpr Color B = game::kHpBarColor;
constexpr Color T = LoopFixture::kTrack;
constexpr Color P = LoopFixture::kPanel;
constexpr Color W = LoopFixture::kWater;
constexpr Color X = kInvalidColor;
constexpr Color kPurple = 0x8C2D8C;
constexpr Color kGreen = 0x30A040;
constexpr Color kBlend = 0x50206C;  // a smoothed pixel between purple and the track

// ---- one row read ----

struct RowCase {
  const char* name;
  std::vector<Color> row;  // from the left end; the rest of the cap repeats the last
  std::optional<int> length;
  std::int32_t cap = game::kMaxBarRun;
  Color known = X;  // another colour this fight's bar was read in
  Color track = T;
};

std::vector<Color> Run(int n, Color c, std::vector<Color> then) {
  std::vector<Color> row(static_cast<std::size_t>(n), c);
  row.insert(row.end(), then.begin(), then.end());
  return row;
}

// A night fish's bar as a client may shade it: n pixels round purple, each
// unlike its neighbours.
std::vector<Color> Shades(int n, std::vector<Color> then) {
  std::vector<Color> row;
  for (int i = 0; i < n; ++i) row.push_back(kPurple + static_cast<Color>((i % 8) * 0x030003));
  row.insert(row.end(), then.begin(), then.end());
  return row;
}

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class BarRow : public ::testing::TestWithParam<RowCase> {};

INSTANTIATE_TEST_SUITE_P(
    Rows, BarRow,
    ::testing::Values(
        RowCase{"OwnColour", Run(90, B, {T}), 90},
        RowCase{"OwnColour_NoTrackNeeded", Run(90, B, {W}), 90},
        RowCase{"PurpleBeforeTheTrack", Run(90, kPurple, {T}), 90},
        RowCase{"GreenBeforeTheTrack", Run(12, kGreen, {T}), 12},
        RowCase{"OnePixelOfHp", Run(1, kPurple, {T}), 1},
        // The track from the left end: a fish with no HP left, never a full bar.
        RowCase{"TrackAlone", {T}, std::nullopt},
        RowCase{"PanelColourBeforeTheTrack", Run(90, P, {T}), std::nullopt},
        // Before the bar shows, and once the fishing window has closed.
        RowCase{"PanelAlong", {P}, std::nullopt}, RowCase{"WaterAlong", {W}, std::nullopt},
        RowCase{"WaterThenPanel", Run(40, W, {P}), std::nullopt},
        // A window or tooltip over the left end: what lies past its edge is not the
        // track.
        RowCase{"WindowOverTheLeftEnd", Run(60, kGreen, {kPurple, P}), std::nullopt},
        // A bar shaded along its length, no two neighbours alike, before the track.
        RowCase{"ShadedBeforeTheTrack", Shades(90, {T}), 90},
        RowCase{"ShadedThenPanel", Shades(90, {P}), std::nullopt},
        RowCase{"WindowOverTheWholeRow", {kGreen}, std::nullopt},
        RowCase{"UnreadableLeftEnd", Run(1, X, {T}), std::nullopt},
        // A full bar shows no track: only in a colour this fight's bar was read in.
        RowCase{"KnownColourFillsTheCap", {kPurple}, 211, game::kMaxBarRun, kPurple},
        RowCase{"UnknownColourFillsTheCap", {kGreen}, std::nullopt, game::kMaxBarRun, kPurple},
        // Without the track's colour from Start nothing else is a bar.
        RowCase{"TrackUnknown", Run(90, kPurple, {T}), std::nullopt, game::kMaxBarRun, X, X},
        // Stretched, the edge is smoothed: the blended pixels count with the bar, in
        // its own colour as in another, so a change of colour keeps the length.
        RowCase{"Stretched_BlendedPixelsCountWithTheBar",
                Run(130, kPurple, {kBlend, kBlend + 1, T}), 132, 317},
        RowCase{"Stretched_OwnColour_BlendedPixelsCountToo", Run(130, B, {kBlend, kBlend + 1, T}),
                132, 317},
        RowCase{"Stretched_OwnColour_NoTrackAfterTheBlend", Run(130, B, {kBlend, kBlend + 1, W}),
                130, 317},
        RowCase{"Unstretched_OwnColour_NothingSmoothed", Run(90, B, {kBlend, T}), 90}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(BarRow, ReadsARunOfAnotherColourOnlyBeforeTheTrack) {
  const RowCase& c = GetParam();
  std::vector<Color> row = c.row;
  row.resize(static_cast<std::size_t>(c.cap), c.row.back());
  const BarColors colors{B, c.track, P, c.known};
  const std::optional<BarReading> bar = ReadBarRow(row.data(), c.cap, colors);
  ASSERT_EQ(bar.has_value(), c.length.has_value());
  if (bar) {
    EXPECT_EQ(bar->length, *c.length);
    EXPECT_EQ(bar->color, c.row.front());
  }
}

// ---- the track's colour at Start ----

class TrackAtStart : public LoopFixture {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    HpBarPos.Store(kBar);
  }
};

TEST_F(TrackAtStart, TheFirstPixelAfterTheBar_OneCopyOfTheRow) {
  ShowBarOnTrack(105, B);
  fake::ClearLog();
  EXPECT_EQ(TrackColorAfterBar(kBar, game::kMaxBarRun, B), kTrack);
  EXPECT_EQ(fake::Calls("CaptureScreenRow"), Steps{"CaptureScreenRow(100, 700, 213)"});
}

TEST_F(TrackAtStart, Stretched_PastTheSmoothedEdge) {
  ShowBarOnTrack(158, B);
  // Two blends of bar and track, each its own mix.
  fake::SetPixel({kBar.x + 158, kBar.y}, 0x7090A0);
  fake::SetPixel({kBar.x + 159, kBar.y}, 0x6080A0);
  EXPECT_EQ(TrackColorAfterBar(kBar, game::BarRunCapFor({144, 96}), B), kTrack);
}

TEST_F(TrackAtStart, NoneToBeSeen) {
  struct Case {
    const char* name;
    void (*show)();
  };
  for (Case c : {Case{"bar fills the cap", [] { ShowBarOnTrack(211, B); }},
                 Case{"no bar", [] { ShowBarOnTrack(0, B); }},
                 // A pixel of each: no two alike after the bar.
                 Case{"speckled", [] {
                        ShowBarOnTrack(100, B);
                        fake::SetPixel({kBar.x + 100, kBar.y}, 0x010101);
                      }}}) {
    c.show();
    EXPECT_EQ(TrackColorAfterBar(kBar, game::kMaxBarRun, B), kInvalidColor) << c.name;
  }
}

// ---- the loop ----

class OtherColour : public LoopFixture, public ::testing::WithParamInterface<Color> {};

INSTANTIATE_TEST_SUITE_P(Colours, OtherColour, ::testing::Values(kPurple, kGreen),
                         [](const auto& info) {
                           return info.param == kPurple ? "Purple" : "Green";
                         });

// The bar turns colour as it grows: the fish's HP is the same and has grown, so
// it reels at once.
TEST_P(OtherColour, BarGrowsInAnotherColour_Reels) {
  ShowBarOnTrack(119, B);
  fake::At(300, [] { ShowBarOnTrack(120, GetParam()); });
  StartFishing();
  RunUntil(kSearchPause + 50);
  EXPECT_EQ(FightTrace(), (Steps{"sleep 300", "F4", "F2", SleepOf(kSearchPause + 100 - 300)}));
}

// A night fish may show its bar in the other colour from the first.
TEST_P(OtherColour, FirstShownInAnotherColour_AFight) {
  ShowBarOnTrack(50, GetParam());
  StartFishing();
  RunUntil(kSearchPause + 50);
  EXPECT_EQ(FightTrace(), (Steps{SleepOf(kSearchPause), "F4", "F3", "sleep 100"}));
  // The new colour counted only with the fishing window open: the watch pixel
  // once more, and never again for the same colour.
  EXPECT_EQ(ScreenReadCalls(4),
            (Steps{"ReadScreenPixel(300, 460)", "ReadScreenPixel(100, 700)",
                   "CaptureScreenRow(100, 700, 211)", "ReadScreenPixel(300, 460)"}));
  EXPECT_EQ(fake::Calls("ReadScreenPixel").size(), 3u);
}

// The fishing window closes as the colour changes: the row alone never counts.
TEST_P(OtherColour, FishingWindowGoneAsTheColourChanges_NoSkill) {
  ShowBarOnTrack(50, B);
  fake::At(300, [] {
    ShowBarOnTrack(50, GetParam());
    ShowPanel(false);
  });
  StartFishing();
  RunUntil(3000);
  const Steps trace = Trace();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "F4"), 0);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "F1"), trace.end());  // cast again
}

TEST_F(LoopFixture, BeforeTheBarShows_NothingElseIsABar) {
  struct Case {
    const char* name;
    Color background;       // what the bar's row shows before the bite
    std::size_t rowCopies;  // the reads that cost
  };
  // The fishing window's own colour is never the bar; another colour is looked
  // along once, and shows no track.
  for (Case c : {Case{"panel", kPanel, 0}, Case{"shaded panel", 0x182838, 1}}) {
    fake::ClearLog();
    fake::SetRow(kBar, 1200, c.background);
    StartFishing();
    RunUntil(fake::Now() + 3000);
    EXPECT_EQ(fake::Calls("PostWindowMessage").size(), 0u) << c.name;
    EXPECT_EQ(fake::Calls("CaptureScreenRow").size(), c.rowCopies) << c.name;
  }
}

}  // namespace
