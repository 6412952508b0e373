// The fishing loop and the game's window: input for the whole desktop waits while
// the player has another window in front, and fishing ends once the game is gone.
// The bar and the watch point follow the window's client area; while the area is
// minimised, no longer holds them, or another window lies over them, fishing
// holds; casts that open no fishing window end it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fake_platform.h"
#include "fishing/thread_fishing.h"
#include "loop_fixture.h"
#include "platform/game_window.h"

namespace {

constexpr WindowHandle kBrowser = 0x999;
constexpr WindowHandle kTrawlex = 0x555;

// What reached the desktop or the game window for each mode: key presses, cursor
// moves and clicks, with the virtual time they came at.
std::vector<std::int64_t> InputTimes() {
  std::vector<std::int64_t> times;
  for (const fake::Call& c : fake::Log()) {
    for (const char* input : {"PostWindowMessage(", "KeybdEvent(", "SetCursorPos(", "ClickAt("}) {
      if (c.what.rfind(input, 0) == 0) times.push_back(c.at);
    }
  }
  return times;
}

struct ModeCase {
  int mode;
  bool wholeDesktop;  // modes 3 and 8 put their input on the whole desktop
};

class LoopGameWindow : public LoopFixture, public ::testing::WithParamInterface<ModeCase> {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    fake::SetKeyMode(GetParam().mode);
    // The fishing window is closed: the loop casts pass after pass.
    ShowPanel(false);
  }
};

INSTANTIATE_TEST_SUITE_P(Modes, LoopGameWindow,
                         ::testing::Values(ModeCase{1, false}, ModeCase{3, true},
                                           ModeCase{8, true}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_P(LoopGameWindow, GameInFront_CastsAtOnce) {
  StartFishing();
  RunUntil(2500);
  const std::vector<std::int64_t> times = InputTimes();
  ASSERT_FALSE(times.empty());
  EXPECT_EQ(times.front(), 0);
}

TEST_P(LoopGameWindow, AnotherWindowInFront_DesktopInputHeldBack_LoopGoesOn_ResumesInFront) {
  // In front, but beside the fishing window, not over it.
  for (Point p : {kBar, Point{kBar.x + 210, kBar.y}, kWatch}) fake::SetWindowAt(p, kGame);
  fake::SetForegroundWindow(kBrowser);
  fake::At(5000, [] { fake::SetForegroundWindow(kGame); });
  StartFishing();
  RunUntil(8000);
  const std::vector<std::int64_t> times = InputTimes();
  ASSERT_FALSE(times.empty()) << "nothing went out once the game was in front again";
  if (GetParam().wholeDesktop) {
    // Nothing while the other window was in front, nothing kept for later, and
    // the next cast once the game is back, without a new Start.
    EXPECT_GE(times.front(), 5000);
    EXPECT_LE(times.front(), 6100);
  } else {
    EXPECT_LT(times.front(), 1000) << "the game window is addressed wherever it is";
  }
  // The loop went on looking all along: a pass a second, each one read.
  EXPECT_GE(fake::ScreenReads(), 7u);
}

TEST_P(LoopGameWindow, GameWindowGone_FishingEnds_NothingSentAfter) {
  StartFishing();
  fake::At(2500, [] { fake::CloseWindow(kGame); });
  // Fishing is never switched off from outside here: the loop must do it.
  auto* thread = new TFishing;
  thread->FreeOnTerminate = true;
  fake::At(6000, [thread] { thread->Terminate(); });
  thread->Start();
  fake::WaitForThreads();

  EXPECT_FALSE(IsFishingOn());
  for (std::int64_t at : InputTimes()) EXPECT_LT(at, 2500);
  // Once it has seen the window gone it idles, a second at a time, reading nothing.
  const std::vector<fake::Call> log = fake::Log();
  std::int64_t lastRead = 0;
  for (const fake::Call& c : log) {
    if (c.what.rfind("ReadScreenPixel(", 0) == 0) lastRead = c.at;
  }
  EXPECT_LE(lastRead, 3000);
}

// ---- the game window moved, minimised or shrunk ----

// The game's client area: its origin at o, w by h.
platform::ClientArea AreaAt(Point o, std::int32_t w = 1000, std::int32_t h = 1000) {
  return {false, o, o, {o.x + w, o.y + h}};
}

Point Plus(Point p, Point d) { return {p.x + d.x, p.y + d.y}; }

int CountOf(const std::vector<std::string>& trace, const char* step) {
  return static_cast<int>(std::count(trace.begin(), trace.end(), step));
}

// Moved by (+150, +80) in mid-fishing: the fishing window and the bar are found
// where the window took them, with no new Start and no cast.
TEST_F(LoopFixture, GameMoved_BothPointsFollowItsClientOrigin) {
  const Point shift{150, 80};
  fake::SetClientArea(kGame, AreaAt({20, 30}));
  GameOrigin.Store({20, 30});
  StartFishing();
  fake::At(2000, [shift] {
    fake::SetClientArea(kGame, AreaAt(Plus({20, 30}, shift)));
    fake::SetPixel(kWatch, kWater);
    fake::SetPixel(Plus(kWatch, shift), kPanel);
    fake::SetRow(Plus(kBar, shift), 50, game::kHpBarColor);
  });
  RunUntil(5000);
  const std::vector<std::string> trace = Trace();
  EXPECT_EQ(CountOf(trace, "F1"), 0);
  EXPECT_GE(CountOf(trace, "F3"), 2);
  // Before the move, one look along the row at the water where no bar showed.
  const std::vector<std::string> rows = fake::Calls("CaptureScreenRow");
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows.front(), "CaptureScreenRow(100, 700, 211)");
  EXPECT_EQ(std::count(rows.begin() + 1, rows.end(), "CaptureScreenRow(250, 780, 211)"),
            static_cast<long>(rows.size() - 1));
}

// The calls whose text starts with prefix, made from `from` to `to` (virtual ms).
int CallsBetween(const std::string& prefix, std::int64_t from, std::int64_t to) {
  int n = 0;
  for (const fake::Call& c : fake::Log())
    if (c.at >= from && c.at < to && c.what.rfind(prefix, 0) == 0) ++n;
  return n;
}

// Ten samples a second ask the monitors only while the game window moves, and once
// a second besides; every sample still asks which window shows at each point.
TEST_F(LoopFixture, FightSamples_AskTheMonitorsOnceTheGameMovesOrASecondHasPassed) {
  ShowBar(60);
  StartFishing();
  fake::At(3050, [] {
    fake::SetClientArea(kGame, AreaAt({0, 10}));
    fake::SetRow(kBar, 60, kWater);
    fake::SetRow(Plus(kBar, {0, 10}), 60, game::kHpBarColor);
  });
  RunUntil(5000);
  // Each second: about ten samples, each of three points. The monitors are asked
  // for the three once by the samples, and once more by the whole look before
  // each key of the skill pair (asked by every sample, it would be 30 and more).
  for (std::int64_t second : {1000, 2000, 4000}) {
    EXPECT_GE(CallsBetween("TopLevelWindowAt(", second, second + 1000), 27) << second;
    EXPECT_LE(CallsBetween("ShownOnAMonitor(", second, second + 1000), 12) << second;
  }
  // The move: the first sample after it asks at the new places.
  std::int64_t askedAt = -1;
  for (const fake::Call& c : fake::Log())
    if (askedAt < 0 && c.at >= 3050 && c.what == "ShownOnAMonitor(100, 710)") askedAt = c.at;
  EXPECT_GE(askedAt, 3050);
  EXPECT_LE(askedAt, 3150);
}

// A monitor gone while the game window stays where it was (a laptop's screen
// shut): the points on it hold the fishing within a second.
TEST_F(LoopFixture, MonitorGoneUnderAStillGame_HeldWithinASecond) {
  ShowBar(60);
  StartFishing();
  FishingHold seen = FishingHold::None;
  fake::At(2000, [] { fake::SetScreenSize(90, 1080); });
  fake::At(3150, [&seen] { seen = Read(FishingHeld); });
  RunUntil(3500);
  EXPECT_EQ(seen, FishingHold::OutOfView);
}

struct HoldCase {
  const char* name;
  int mode;
  platform::ClientArea area;  // the game's area while held
  FishingHold hold;
  Point coverAt{};           // where another window shows while held,
  WindowHandle coverBy = 0;  // this one (0: none)
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

// The bar at (100, 700), its last measured pixel at (310, 700) and the watch
// pixel at (300, 460) with the area's origin at 0, 0.
constexpr platform::ClientArea kWholeArea{false, {0, 0}, {0, 0}, {1000, 1000}};
const HoldCase kHolds[] = {
    {"Minimised_Mode1", 1, {true, {}, {}, {}}, FishingHold::Minimised},
    {"Minimised_Mode3", 3, {true, {}, {}, {}}, FishingHold::Minimised},
    {"Minimised_Mode8", 8, {true, {}, {}, {}}, FishingHold::Minimised},
    {"ShrunkPastTheBar_Mode1", 1, AreaAt({0, 0}, 400, 600), FishingHold::OutOfView},
    {"ShrunkPastTheWatch_Mode3", 3, AreaAt({0, 0}, 300, 800), FishingHold::OutOfView},
    {"ShrunkPastBoth_Mode8", 8, AreaAt({0, 0}, 200, 200), FishingHold::OutOfView},
    // Its whole client area still there, but the points left of the screen's edge.
    {"DraggedPartlyOffTheScreen_Mode1", 1, AreaAt({-350, 0}), FishingHold::OutOfView},
    {"DraggedPartlyOffTheScreen_Mode8", 8, AreaAt({-350, 0}), FishingHold::OutOfView},
    // Only the bar's far end cut off: the bar would read short.
    {"ShrunkPastTheBarsFarEnd_Mode1", 1, AreaAt({0, 0}, 305, 800), FishingHold::OutOfView},
    {"BarsFarEndPastTheScreensEdge_Mode1", 1, AreaAt({1920 - 305, 0}), FishingHold::OutOfView},
    // A window over one point only, in every mode.
    {"BrowserOverTheBarsFarEnd_Mode1", 1, kWholeArea, FishingHold::Covered, {310, 700}, kBrowser},
    {"BrowserOverTheBarsLeftEnd_Mode3", 3, kWholeArea, FishingHold::Covered, {100, 700}, kBrowser},
    {"BrowserOverTheWatch_Mode8", 8, kWholeArea, FishingHold::Covered, {300, 460}, kBrowser},
    {"TrawlexOverTheBarsFarEnd_Mode1",
     1,
     kWholeArea,
     FishingHold::CoveredByUs,
     {310, 700},
     kTrawlex},
    {"TrawlexOverTheWatch_Mode1", 1, kWholeArea, FishingHold::CoveredByUs, {300, 460}, kTrawlex},
};

class LoopGameHeld : public LoopFixture, public ::testing::WithParamInterface<HoldCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, LoopGameHeld, ::testing::ValuesIn(kHolds),
                         [](const auto& info) { return std::string(info.param.name); });

// The fishing window closed, so a pass would cast: while the game is out of sight
// a pass reads nothing and sends nothing, in every mode; once it is back, fishing
// goes on at once, without a new Start.
TEST_P(LoopGameHeld, NothingReadNorSent_UntilTheGameIsBack) {
  const HoldCase& c = GetParam();
  fake::SetKeyMode(c.mode);
  ShowPanel(false);
  fake::SetOwnWindow(kTrawlex);
  fake::SetClientArea(kGame, c.area);
  if (c.coverBy != 0) fake::SetWindowAt(c.coverAt, c.coverBy);
  FishingHold seen = FishingHold::None;
  fake::At(4000, [&seen] { seen = Read(FishingHeld); });
  fake::At(5000, [c] {
    fake::SetClientArea(kGame, AreaAt({0, 0}));
    if (c.coverBy != 0) fake::SetWindowAt(c.coverAt, kGame);
  });
  StartFishing();
  RunUntil(7000);
  EXPECT_EQ(seen, c.hold);
  const std::vector<std::int64_t> times = InputTimes();
  ASSERT_FALSE(times.empty()) << "nothing went out once the game was back";
  EXPECT_GE(times.front(), 5000);
  EXPECT_LE(times.front(), 5600);
  for (const fake::Call& call : fake::Log()) {
    if (call.what.rfind("ReadScreenPixel(", 0) == 0) {
      EXPECT_GE(call.at, 5000) << call.what;
    }
  }
  EXPECT_EQ(Read(FishingHeld), FishingHold::None);
}

// ---- a window over the fishing window after the pass has looked ----

struct LateCoverCase {
  const char* name;
  bool fishOn;          // the bar shows: the pass measures it twice, then its keys
  std::uint64_t reads;  // the window comes right after this many screen reads
};

void PrintTo(const LateCoverCase& c, std::ostream* os) { *os << c.name; }

const LateCoverCase kLateCovers[] = {
    // After the watch pixel: the cast would follow at once.
    {"BeforeTheCast", false, 1},
    // After the first bar run: the keys would follow the pause and the second.
    {"BeforeTheSkillPair", true, 3},
};

class LoopLateCover : public LoopFixture, public ::testing::WithParamInterface<LateCoverCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, LoopLateCover, ::testing::ValuesIn(kLateCovers),
                         [](const auto& info) { return std::string(info.param.name); });

// The pass looked and found the fishing window in plain sight; this program's
// window is dragged over the bar's far end before its keys go out. They are not
// sent, and none is until the window is gone again.
TEST_P(LoopLateCover, FoundRightBeforeTheKeys_NothingSent) {
  const LateCoverCase& c = GetParam();
  fake::SetOwnWindow(kTrawlex);
  const Point farEnd{kBar.x + game::kMaxBarRun - 1, kBar.y};
  ShowPanel(c.fishOn);
  if (c.fishOn) ShowBar(50);
  fake::AfterReads(c.reads, [farEnd] { fake::SetWindowAt(farEnd, kTrawlex); });
  FishingHold seen = FishingHold::None;
  fake::At(800, [&seen] { seen = Read(FishingHeld); });
  fake::At(3000, [farEnd] { fake::SetWindowAt(farEnd, kGame); });
  StartFishing();
  RunUntil(5000);
  EXPECT_EQ(seen, FishingHold::CoveredByUs);
  const std::vector<std::int64_t> times = InputTimes();
  ASSERT_FALSE(times.empty()) << "nothing went out once the window was gone";
  EXPECT_GE(times.front(), 3000);
}

// ---- casts that open no fishing window ----

struct CastCase {
  const char* name;
  std::int64_t panelFrom;  // the fishing window shows from here to panelTo (-1: never)
  std::int64_t panelTo;
  int casts;           // before fishing ends
  std::int64_t endBy;  // virtual ms
};

void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }

const CastCase kCasts[] = {
    // Casts at 0 s .. 9 s, then the 11th pass ends it.
    {"NoWindowEver_TenCastsThenTheEnd", -1, -1, 10, 10100},
    // Six casts, the window seen once at 5.5-6.5 s, then ten more.
    {"WindowSeenOnce_CountsAfresh", 5500, 6500, 16, 16800},
};

class LoopCasts : public LoopFixture, public ::testing::WithParamInterface<CastCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, LoopCasts, ::testing::ValuesIn(kCasts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LoopCasts, TenCastsInARowWithNoWindow_FishingEnds) {
  const CastCase& c = GetParam();
  ShowPanel(false);
  if (c.panelFrom >= 0) {
    fake::At(c.panelFrom, [] { ShowPanel(true); });
    fake::At(c.panelTo, [] { ShowPanel(false); });
  }
  StartFishing();
  // Fishing is never switched off from outside here: the loop must do it.
  auto* thread = new TFishing;
  thread->FreeOnTerminate = true;
  std::int64_t endedAt = -1;
  fake::At(30000, [thread] { thread->Terminate(); });
  for (std::int64_t t = 100; t < 30000; t += 100) {
    fake::At(t, [t, &endedAt] {
      if (endedAt < 0 && !IsFishingOn()) endedAt = t;
    });
  }
  thread->Start();
  fake::WaitForThreads();

  EXPECT_FALSE(IsFishingOn());
  EXPECT_EQ(Read(FishingEnded), FishingEnd::NoFishingWindow);
  EXPECT_EQ(CountOf(Trace(), "F1"), c.casts);
  EXPECT_GT(endedAt, 0);
  EXPECT_LE(endedAt, c.endBy);
}

// A cast held back (key mode 3, another window in front) is no cast: 15 s of them
// end nothing, and the game in front again gets its ten.
TEST_F(LoopFixture, CastsHeldBack_AreNotCounted) {
  fake::SetKeyMode(3);
  ShowPanel(false);
  fake::SetForegroundWindow(kBrowser);
  fake::At(15000, [] { fake::SetForegroundWindow(kGame); });
  StartFishing();
  auto* thread = new TFishing;
  thread->FreeOnTerminate = true;
  fake::At(40000, [thread] { thread->Terminate(); });
  thread->Start();
  fake::WaitForThreads();
  EXPECT_EQ(Read(FishingEnded), FishingEnd::NoFishingWindow);
  EXPECT_EQ(fake::Calls("KeybdEvent").size(), 2u * 10u);
  for (std::int64_t at : InputTimes()) EXPECT_GE(at, 15000);
}

}  // namespace
