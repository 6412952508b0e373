// pond.exe, the simulated game the other Windows tests play against: its rules on
// their own first, then the real program on the test display.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fishing/bar_run.h"
#include "pond_game.h"
#include "pond_geometry.h"
#include "pond_options.h"
#include "pond_picture.h"
#include "support/child_process.h"
#include "support/pond_session.h"
#include "support/wait_until.h"

namespace {

using namespace pond;

// The pond must be the game the tool was written for.
static_assert(kBarColour == game::kHpBarColor && kOldBarColour == game::kOldHpBarColor);
static_assert(kWatch.x - kBarLeft.x == game::kWatchOffset.x &&
              kWatch.y - kBarLeft.y == game::kWatchOffset.y);
static_assert(kOldWatch.x - kBarLeft.x == game::kOldWatchOffset.x &&
              kOldWatch.y - kBarLeft.y == game::kOldWatchOffset.y);
static_assert(kFullHp < game::kMaxBarRun, "a full bar must still show its right end");

// ---- The rules, without a window -------------------------------------------------

constexpr std::uint32_t kLongPhase = 600000;

GameRules SteadyRules(FirstPhase first) {
  GameRules r;
  r.grace_ms = 1000;
  r.phase_min_ms = r.phase_max_ms = kLongPhase;
  r.escape_after_ms = 3600000;
  r.first_phase = first;
  return r;
}

struct SkillCase {
  const char* name;
  FirstPhase phase;
  bool shot_first;
  Skill skill;
  std::uint32_t at;  // ms after the hook, which starts the first phase
  const char* outcome;
  int hp_change;
};

class SkillOutcome : public ::testing::TestWithParam<SkillCase> {};

// HP before the skill: full, less one per 100 ms if the fish has been fighting.
TEST_P(SkillOutcome, HurtsHealsOrLeavesTheFish) {
  const SkillCase& c = GetParam();
  Game g = NewGame(SteadyRules(c.phase), 1);
  Events events;
  StartHooked(g, 0, events);
  Tick(g, c.at, events);
  const int before = g.hp;
  ASSERT_EQ(before, c.phase == FirstPhase::kFighting ? 200 - int(c.at / 100) : 200);
  if (c.shot_first) UseSkill(g, Skill::kShot, c.at, events);
  events.clear();
  UseSkill(g, c.skill, c.at, events);
  const char* name = c.skill == Skill::kReeling ? "reeling" : "pumping";
  EXPECT_EQ(events, Events{std::string("skill ") + name + " " + c.outcome +
                           " hp=" + std::to_string(before + c.hp_change)});
  EXPECT_EQ(View(g).hp, before + c.hp_change);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SkillOutcome,
    ::testing::Values(SkillCase{"ReelWhileResting", FirstPhase::kResting, false, Skill::kReeling,
                                1500, "right", -12},
                      SkillCase{"ShotThenReelWhileResting", FirstPhase::kResting, true,
                                Skill::kReeling, 1500, "right", -20},
                      SkillCase{"PumpWhileFighting", FirstPhase::kFighting, false, Skill::kPumping,
                                1500, "right", -12},
                      SkillCase{"ShotThenPumpWhileFighting", FirstPhase::kFighting, true,
                                Skill::kPumping, 1500, "right", -20},
                      SkillCase{"ReelWhileFightingHeals", FirstPhase::kFighting, false,
                                Skill::kReeling, 1500, "wrong", +8},
                      SkillCase{"PumpWhileRestingAtFullStaysFull", FirstPhase::kResting, true,
                                Skill::kPumping, 1500, "wrong", 0},
                      SkillCase{"InsideGraceChangesNothing", FirstPhase::kResting, true,
                                Skill::kReeling, 999, "ambiguous", 0},
                      SkillCase{"InsideGraceEvenTheWrongOne", FirstPhase::kFighting, false,
                                Skill::kReeling, 500, "ambiguous", 0},
                      SkillCase{"GraceEndsAfterItsLength", FirstPhase::kFighting, false,
                                Skill::kPumping, 1000, "right", -12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PondRules, ShotCountsForTheNextSkillOnly_RightOrWrong) {
  GameRules rules = SteadyRules(FirstPhase::kResting);
  rules.grace_ms = 0;
  Game g = NewGame(rules, 1);
  Events events;
  StartHooked(g, 0, events);
  for (Skill s : {Skill::kShot, Skill::kPumping, Skill::kReeling, Skill::kShot, Skill::kReeling,
                  Skill::kReeling}) {
    UseSkill(g, s, 10, events);
  }
  EXPECT_EQ(events, (Events{"hooked hp=200", "phase resting", "shot", "skill pumping wrong hp=200",
                            "skill reeling right hp=188", "shot", "skill reeling right hp=168",
                            "skill reeling right hp=156"}));
}

// Phases of 25 s from full HP: the fight drifts down to 1 and must turn back, the
// rest holds still, the next fight starts upwards and must turn back at 200.
TEST(PondRules, FightingHpMovesEveryStepWithinRange_RestingHpHoldsStill) {
  GameRules rules = SteadyRules(FirstPhase::kFighting);
  rules.phase_min_ms = rules.phase_max_ms = 25000;
  Game g = NewGame(rules, 1);
  Events events;
  StartHooked(g, 0, events);
  int low = 200, high = 0;
  for (std::uint32_t t = 100; t < 75000; t += 100) {
    const int before = g.hp;
    const Phase phase = g.phase;
    Tick(g, t, events);
    if (t % 25000 == 0) continue;  // a phase boundary: no step there
    low = std::min(low, g.hp);
    high = std::max(high, g.hp);
    ASSERT_EQ(std::abs(g.hp - before), phase == Phase::kFighting ? 1 : 0) << "at " << t << " ms";
  }
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 200);
  EXPECT_EQ(events, (Events{"hooked hp=200", "phase fighting", "phase resting", "phase fighting"}));
}

TEST(PondRules, CastBitesWithinItsDelay_ThenTheFishEscapes) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game g = NewGame(GameRules{}, seed);
    Events events;
    UseSkill(g, Skill::kReeling, 0, events);
    UseSkill(g, Skill::kFishing, 0, events);
    EXPECT_EQ(events, (Events{"skill-ignored reeling", "cast"}));
    EXPECT_EQ(View(g), (GameView{true, false, 0}));

    events.clear();
    UseSkill(g, Skill::kFishing, 500, events);  // line out, nothing on it yet
    Tick(g, 999, events);
    EXPECT_EQ(events, Events{"cast-ignored"});
    events.clear();
    Tick(g, 3000, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "hooked hp=200");
    EXPECT_GE(g.hooked_at, 1000u);
    EXPECT_LE(g.hooked_at, 3000u);
    EXPECT_EQ(View(g), (GameView{true, true, g.hp}));

    // A cast in mid-fight is what a tool does that took the fight for a closed
    // fishing window: a wrong skill.
    events.clear();
    UseSkill(g, Skill::kFishing, 3000, events);
    EXPECT_EQ(events, Events{"cast wrong hp=" + std::to_string(g.hp)});
    Tick(g, g.hooked_at + 59999, events);
    EXPECT_EQ(events.back().rfind("escaped", 0), std::string::npos);
    Tick(g, g.hooked_at + 60000, events);
    EXPECT_EQ(events.back(), "escaped");
    EXPECT_EQ(View(g), GameView{});
    EXPECT_EQ(SummaryLine(g.tally),
              "summary casts=1 caught=0 escaped=1 right=0 wrong=1 ambiguous=0");
  }
}

TEST(PondRules, TenShotReelsCatchARestingFish) {
  GameRules rules = SteadyRules(FirstPhase::kResting);
  rules.grace_ms = 0;
  Game g = NewGame(rules, 1);
  Events events;
  StartHooked(g, 0, events);
  for (int i = 0; i < 10; ++i) {
    UseSkill(g, Skill::kShot, 100, events);
    UseSkill(g, Skill::kReeling, 100, events);
  }
  EXPECT_EQ(Events(events.end() - 2, events.end()), (Events{"skill reeling right hp=0", "caught"}));
  EXPECT_EQ(View(g), GameView{});
  events.clear();
  UseSkill(g, Skill::kShot, 200, events);
  EXPECT_EQ(events, Events{"skill-ignored shot"});
  EXPECT_EQ(SummaryLine(g.tally),
            "summary casts=0 caught=1 escaped=0 right=10 wrong=0 ambiguous=0");
}

// A seed replays the same game, skills at the same times giving the same events.
Events PlayFor60s(std::uint64_t seed) {
  Game g = NewGame(GameRules{}, seed);
  Events events;
  for (std::uint32_t t = 0; t < 60000; t += 350) {
    const Skill s = (t / 350) % 5 == 0 ? Skill::kFishing
                    : (t / 700) % 2    ? Skill::kPumping
                                       : Skill::kReeling;
    UseSkill(g, s, t, events);
  }
  return events;
}

TEST(PondRules, SameSeedSameGame_OtherSeedOtherGame) {
  EXPECT_EQ(PlayFor60s(9), PlayFor60s(9));
  EXPECT_NE(PlayFor60s(9), PlayFor60s(10));
}

// ---- The picture on a stretched window -------------------------------------------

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
  const GameView open{true, true, 100, 0};
  EXPECT_EQ(ExpectedColourAt(open, look, kWatch.x, kWatch.y), kPanelColour);
  EXPECT_EQ(ExpectedColourAt(open, look, kBarLeft.x + 99, kBarLeft.y), kBarColour);
  EXPECT_EQ(ExpectedColourAt(open, look, kBarLeft.x + 120, kBarLeft.y), kEmptyBarColour);
  EXPECT_EQ(ExpectedColourAt(open, look, kBarLeft.x, kBarLeft.y - kBarCalmMargin), kPanelColour);
  EXPECT_EQ(ExpectedColourAt(GameView{}, look, kWatch.x, kWatch.y), kWaterColour);
  const int y = kWatch.y + 50;
  std::vector<Colour> seen;
  for (std::uint32_t now = 0; now < 2 * kRippleBand * kRippleStepMs; now += kRippleStepMs) {
    GameView v = open;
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
  ASSERT_TRUE(
      ParseOptions(Words(L"--seed 5 --log C:\\t\\p.txt --duration 1.5 --hooked --old-client "
                         L"--pos -10 20 --grace 0 --escape-after 2 --bite-min-ms 5 "
                         L"--bite-max-ms 6 --phase-min-ms 7 --phase-max-ms 8 "
                         L"--first-phase fighting --dpi-aware"),
                   o, error))
      << error;
  EXPECT_TRUE(o.seed_given && o.hooked && o.old_client && o.dpi_aware);
  EXPECT_EQ(o.seed, 5u);
  EXPECT_EQ(o.log_path, L"C:\\t\\p.txt");
  EXPECT_EQ(o.duration_ms, 1500u);
  EXPECT_EQ(o.pos_x, -10);
  EXPECT_EQ(o.pos_y, 20);
  EXPECT_EQ(o.rules.grace_ms, 0u);
  EXPECT_EQ(o.rules.escape_after_ms, 2000u);
  EXPECT_EQ(o.rules.bite_min_ms, 5u);
  EXPECT_EQ(o.rules.bite_max_ms, 6u);
  EXPECT_EQ(o.rules.phase_min_ms, 7u);
  EXPECT_EQ(o.rules.phase_max_ms, 8u);
  EXPECT_EQ(o.rules.first_phase, FirstPhase::kFighting);
}

TEST(PondOptions, RefusesWhatItCannotUse) {
  for (const wchar_t* line :
       {L"--bogus", L"hooked", L"--seed", L"--seed x", L"--seed -1", L"--pos 1", L"--pos 1 y",
        L"--duration 0", L"--duration soon", L"--escape-after -2", L"--grace -1", L"--grace 5ms",
        L"--bite-min-ms 900 --bite-max-ms 800", L"--phase-min-ms 0",
        L"--phase-min-ms 9 --phase-max-ms 8", L"--first-phase sleepy", L"--log",
        L"--dpi-aware yes"}) {
    PondOptions o;
    std::string error;
    EXPECT_FALSE(ParseOptions(Words(line), o, error)) << std::string(line, line + wcslen(line));
    EXPECT_NE(error, "");
  }
}

// ---- The program on the screen ---------------------------------------------------

// Pixels copied off the screen at once, as COLORREFs.
struct ScreenShot {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
};

ScreenShot ShootScreen() {
  ScreenShot s;
  s.width = GetSystemMetrics(SM_CXSCREEN);
  s.height = GetSystemMetrics(SM_CYSCREEN);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = s.width;
  bi.bmiHeader.biHeight = -s.height;  // top row first
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, s.width, s.height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  s.pixels.reserve(std::size_t(s.width) * s.height);
  for (int i = 0; i < s.width * s.height; ++i) {
    s.pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
  }
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return s;
}

// "" when the pixels of the bar colour on the whole screen are exactly a bar of
// this length at `left`, 8 rows high; otherwise what was found instead.
std::string BarOnScreenDiffers(Point left, int length, COLORREF colour) {
  const ScreenShot s = ShootScreen();
  int count = 0, x0 = s.width, y0 = s.height, x1 = -1, y1 = -1;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      if (s.pixels[std::size_t(y) * s.width + x] != colour) continue;
      ++count;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  if (count == length * kBarHeight && x0 == left.x && y0 == left.y && x1 == left.x + length - 1 &&
      y1 == left.y + kBarHeight - 1) {
    return "";
  }
  std::ostringstream out;
  out << count << " bar pixels in x " << x0 << ".." << x1 << ", y " << y0 << ".." << y1
      << "; wanted a bar of " << length << " at " << left.x << "," << left.y;
  return out.str();
}

// The events of a log, without their times.
Events EventsOf(const std::string& log) {
  Events events;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    const auto space = line.find(' ');
    if (space != std::string::npos) events.push_back(line.substr(space + 1));
  }
  return events;
}

// Only the events that start with `prefix`.
Events Starting(const Events& all, const std::string& prefix) {
  Events some;
  for (const std::string& e : all) {
    if (e.rfind(prefix, 0) == 0) some.push_back(e);
  }
  return some;
}

class PondOnScreen : public ::testing::Test {
 protected:
  void TearDown() override { pond.process.End(); }

  void StartPond(const std::wstring& options) {
    std::string error;
    ASSERT_TRUE(pond.Start(options, error)) << error;
  }

  // Waits (bounded) until the log holds `count` events starting with `prefix`.
  bool WaitForEvents(const std::string& prefix, std::size_t count = 1) {
    return WaitUntil([&] { return Starting(EventsOf(pond.Log()), prefix).size() >= count; }, 10000);
  }

  Point ToScreen(PondPoint p) const {
    POINT s{p.x, p.y};
    ClientToScreen(pond.window, &s);
    return {s.x, s.y};
  }

  COLORREF PixelAt(Point p) const {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
  }

  bool WaitForPixel(Point p, COLORREF colour) {
    return WaitUntil([&] { return PixelAt(p) == colour; }, 10000);
  }

  void Key(UINT vk, LPARAM lparam = 0) { PostMessageW(pond.window, WM_KEYDOWN, vk, lparam); }

  PondSession pond;
};

struct ClientCase {
  const char* name;
  const wchar_t* options;
  COLORREF bar;
  PondPoint watch;
  Point watch_offset;
};

class HookedPond : public PondOnScreen, public ::testing::WithParamInterface<ClientCase> {};

TEST_P(HookedPond, BarAtTheReportedPoint_OnlyBarColourOnScreen_LengthIsHp) {
  const ClientCase& c = GetParam();
  StartPond(std::wstring(L"--seed 3 --hooked --grace 0 --first-phase resting --phase-min-ms "
                         L"600000 --phase-max-ms 600000 ") +
            c.options);
  EXPECT_EQ(pond.bar, ToScreen(kBarLeft));
  EXPECT_EQ(pond.watch, ToScreen(c.watch));
  EXPECT_EQ(pond.watch, (Point{pond.bar.x + c.watch_offset.x, pond.bar.y + c.watch_offset.y}));

  std::string differs;
  EXPECT_TRUE(WaitUntil(
      [&] { return (differs = BarOnScreenDiffers(pond.bar, 200, c.bar)).empty(); }, 10000))
      << differs;
  EXPECT_EQ(PixelAt(pond.watch), kPanelColour);

  Key(VK_F4);
  Key(VK_F2);
  ASSERT_TRUE(WaitForEvents("skill reeling")) << pond.Log();
  EXPECT_EQ(Starting(EventsOf(pond.Log()), "skill"), Events{"skill reeling right hp=180"});
  EXPECT_TRUE(WaitUntil(
      [&] { return (differs = BarOnScreenDiffers(pond.bar, 180, c.bar)).empty(); }, 10000))
      << differs;
  // And as the tool itself measures it.
  Write(HpBarColor, Color{c.bar});
  HpBarPos.Store(pond.bar);
  EXPECT_EQ(MeasureBarRun(), 180);
}

// While the fishing window is open the watch square keeps the watch colour; just
// below it, and where a tool that left the watch offset unscaled reads at 150 %,
// both ripple colours go by.
TEST_P(HookedPond, WatchSquareHoldsItsColour_RipplesAroundItMove) {
  const ClientCase& c = GetParam();
  StartPond(std::wstring(L"--seed 7 --hooked --escape-after 600 ") + c.options);
  const PondRect square = WatchSquare(c.watch);
  const Point corner = ToScreen({square.left, square.top});
  const Point below = ToScreen({c.watch.x, square.bottom + 1});
  const Point misread =
      ToScreen({kBarLeft.x + c.watch_offset.x * 2 / 3, kBarLeft.y + c.watch_offset.y * 2 / 3});
  std::set<COLORREF> below_seen, misread_seen;
  // Two bands' worth of steps and a little more, read every 10 ms.
  const DWORD start = GetTickCount();
  WaitUntil(
      [&] {
        EXPECT_EQ(PixelAt(pond.watch), kPanelColour);
        EXPECT_EQ(PixelAt(corner), kPanelColour);
        below_seen.insert(PixelAt(below));
        misread_seen.insert(PixelAt(misread));
        return GetTickCount() - start > 2 * kRippleBand * kRippleStepMs + 500;
      },
      10000);
  const std::set<COLORREF> ripples{kRippleColours[0], kRippleColours[1]};
  EXPECT_EQ(below_seen, ripples);
  EXPECT_EQ(misread_seen, ripples);
}

INSTANTIATE_TEST_SUITE_P(Clients, HookedPond,
                         ::testing::Values(ClientCase{"Current", L"", kBarColour, kWatch,
                                                      game::kWatchOffset},
                                           ClientCase{"Old", L"--old-client", kOldBarColour,
                                                      kOldWatch, game::kOldWatchOffset}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each way a press can arrive, and what must not count as one. Posted messages
// reach the pond in order, so the log must list exactly these presses; a sent one
// is handled before SendMessage returns.
TEST_F(PondOnScreen, EveryKeyDownAndButtonClickIsOnePress_NothingElseIs) {
  StartPond(
      L"--seed 4 --hooked --grace 0 --first-phase resting --phase-min-ms 600000 "
      L"--phase-max-ms 600000");
  const HWND w = pond.window;
  auto click = [&](PondPoint p) {
    PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    PostMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  };
  SendMessageW(w, WM_KEYDOWN, VK_F4, 0x40000001);
  EXPECT_EQ(Starting(EventsOf(pond.Log()), "key"), Events{"key F4 via=keydown lparam=0x40000001"});
  Key('2', 0x403C0001);
  PostMessageW(w, WM_CHAR, '2', 0x003C0001);
  PostMessageW(w, WM_KEYUP, VK_F2, 0xC03C0001);
  PostMessageW(w, WM_KEYDOWN, VK_F5, 0);
  click(kPumpingButtonCentre);
  click(kWatch);  // on the fishing window, no button there
  Key(VK_F1);
  Key('3');

  ASSERT_TRUE(WaitForEvents("key 3")) << pond.Log();
  const Events events = EventsOf(pond.Log());
  const auto first_key = std::find(events.begin(), events.end(), Starting(events, "key")[0]);
  EXPECT_EQ(Events(first_key, events.end()),
            (Events{"key F4 via=keydown lparam=0x40000001", "shot",
                    "key 2 via=keydown lparam=0x403C0001", "skill reeling right hp=180",
                    "key F3 via=click lparam=0x00000000", "skill pumping wrong hp=188",
                    "click missed at " + std::to_string(kWatch.x) + "," + std::to_string(kWatch.y),
                    "key F1 via=keydown lparam=0x00000000", "cast wrong hp=188",
                    "key 3 via=keydown lparam=0x00000000", "skill pumping wrong hp=196"}))
      << pond.Log();

  PostMessageW(w, WM_CLOSE, 0, 0);
  EXPECT_EQ(pond.process.WaitForExit(10000), 0);
  EXPECT_EQ(EventsOf(pond.Log()).back(),
            "summary casts=0 caught=0 escaped=0 right=1 wrong=3 ambiguous=0");
}

// From an idle pond: cast, bite, escape, and back to casting, each seen on screen.
TEST_F(PondOnScreen, CastOpensTheWindow_BiteShowsTheBar_EscapeClosesIt) {
  StartPond(L"--seed 5 --bite-min-ms 1500 --bite-max-ms 1500 --escape-after 1");
  const Point watch = ToScreen(kWatch);
  const Point bar = ToScreen(kBarLeft);
  EXPECT_TRUE(WaitForPixel(watch, kWaterColour));

  Key(VK_F2);
  Key(VK_F1);
  ASSERT_TRUE(WaitForEvents("cast")) << pond.Log();
  EXPECT_TRUE(WaitForPixel(watch, kPanelColour));
  // The fishing window shows before the bite, without a bar: if the log has no
  // bite yet after the pixel was read, the frame read was one from before it.
  const COLORREF before_bite = PixelAt(bar);
  if (Starting(EventsOf(pond.Log()), "hooked").empty()) {
    EXPECT_EQ(before_bite, kPanelColour);
  }

  ASSERT_TRUE(WaitForEvents("hooked hp=200")) << pond.Log();
  EXPECT_TRUE(WaitForPixel(bar, kBarColour));
  ASSERT_TRUE(WaitForEvents("escaped")) << pond.Log();
  EXPECT_TRUE(WaitForPixel(watch, kWaterColour));
  EXPECT_TRUE(WaitForPixel(bar, kWaterColour));

  Key(VK_F1);
  ASSERT_TRUE(WaitForEvents("cast", 2)) << pond.Log();
  PostMessageW(pond.window, WM_CLOSE, 0, 0);
  EXPECT_EQ(pond.process.WaitForExit(10000), 0);
  const Events events = EventsOf(pond.Log());
  EXPECT_EQ(Starting(events, "skill-ignored"), Events{"skill-ignored reeling"});
  EXPECT_EQ(events.back(), "summary casts=2 caught=0 escaped=1 right=0 wrong=0 ambiguous=0");
}

TEST_F(PondOnScreen, EndsByItselfAfterItsDuration) {
  StartPond(L"--seed 6 --duration 1");
  PondSummary summary;
  EXPECT_TRUE(pond.WaitForSummary(10000, summary)) << pond.Log();
  EXPECT_EQ(pond.process.WaitForExit(10000), 0);
}

TEST(PondCommandLine, BadOptionsEndWithCode2AndNoWindow) {
  for (const wchar_t* options : {L"--bogus", L"--pos 5", L"--bite-min-ms 900 --bite-max-ms 800"}) {
    ChildProcess pond;
    ASSERT_TRUE(pond.Start(TestProgramDirectory() + L"pond.exe", options));
    EXPECT_EQ(pond.WaitForExit(15000), 2) << std::string(options, options + wcslen(options));
  }
  EXPECT_EQ(FindWindowW(L"TrawlexPond", nullptr), nullptr);
}

}  // namespace
