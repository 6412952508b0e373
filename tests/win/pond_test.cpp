// pond.exe, the simulated game the other Windows tests play against, on the test
// display: what it draws where, and how keys and clicks reach its game. The game's
// rules and picture on their own are tested on the host.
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

// The events but the server's seconds, which come whenever they fall due.
Events WithoutTicks(Events events) {
  events.erase(std::remove_if(events.begin(), events.end(),
                              [](const std::string& e) { return e.rfind("tick ", 0) == 0; }),
               events.end());
  return events;
}

// The hooked fish's HP at the start of its fight, from the log; 0 when not there.
int MaxHp(const std::string& log) {
  const auto at = log.find(" hooked hp=");
  return at == std::string::npos ? 0 : std::atoi(log.c_str() + at + 11);
}

// A fish that stays tired and never resists, whose skills land at once: every
// answer is known in advance.
const std::wstring kTiredFish =
    L" --hooked --first-state tired --flip-percent 0 --resist-percent 0 --delay-ms 0 --jitter-ms 0";
const int kPumpingDamage = SkillDamage(GameRules{}.level, 0, false);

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

TEST_P(HookedPond, BarAtTheReportedPoint_OnlyBarColourOnScreen_LengthFromHp) {
  const ClientCase& c = GetParam();
  StartPond(L"--seed 3 " + kTiredFish + L" " + c.options);
  const int max_hp = MaxHp(pond.Log());
  ASSERT_GT(max_hp, 0) << pond.Log();
  EXPECT_EQ(pond.bar, ToScreen(kBarLeft));
  EXPECT_EQ(pond.watch, ToScreen(c.watch));
  EXPECT_EQ(pond.watch, (Point{pond.bar.x + c.watch_offset.x, pond.bar.y + c.watch_offset.y}));

  // Half full at the start of a fight.
  std::string differs;
  const int start = BarLength(max_hp, max_hp);
  EXPECT_EQ(start, (kBarFullWidth + 1) / 2);
  EXPECT_TRUE(WaitUntil(
      [&] { return (differs = BarOnScreenDiffers(pond.bar, start, c.bar)).empty(); }, 10000))
      << differs;
  EXPECT_EQ(PixelAt(pond.watch), kPanelColour);

  Key(VK_F3);  // Pumping a tired fish, without a shot
  ASSERT_TRUE(WaitForEvents("skill pumping")) << pond.Log();
  const int hp = max_hp - kPumpingDamage;
  EXPECT_EQ(Starting(EventsOf(pond.Log()), "skill"),
            Events{"skill pumping right hp=" + std::to_string(hp)});
  const int length = BarLength(hp, max_hp);
  EXPECT_LT(length, start);
  EXPECT_TRUE(WaitUntil(
      [&] { return (differs = BarOnScreenDiffers(pond.bar, length, c.bar)).empty(); }, 10000))
      << differs;
  // And as the tool itself measures it.
  Write(HpBarColor, Color{c.bar});
  HpBarPos.Store(pond.bar);
  EXPECT_EQ(MeasureBarRun(HpBarPos.Load()), length);
}

// While the fishing window is open the watch square keeps the watch colour; just
// below it, and where a tool that left the watch offset unscaled reads at 150 %,
// both ripple colours go by.
TEST_P(HookedPond, WatchSquareHoldsItsColour_RipplesAroundItMove) {
  const ClientCase& c = GetParam();
  StartPond(std::wstring(L"--seed 7 --hooked --fight-seconds 600 ") + c.options);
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
  StartPond(L"--seed 4" + kTiredFish);
  const int max_hp = MaxHp(pond.Log());
  ASSERT_GT(max_hp, 0) << pond.Log();
  const auto hp = [&](int change) { return " hp=" + std::to_string(max_hp + change); };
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
  const Events events = WithoutTicks(EventsOf(pond.Log()));
  const auto first_key = std::find(events.begin(), events.end(), Starting(events, "key")[0]);
  // Reeling a tired fish heals it, doubly with the shot; Pumping it works; a cast
  // in mid-fight changes nothing; Pumping again within its reuse is refused.
  EXPECT_EQ(
      Events(first_key, events.end()),
      (Events{"key F4 via=keydown lparam=0x40000001", "shot", "key 2 via=keydown lparam=0x403C0001",
              "skill reeling wrong" + hp(2 * kPumpingDamage), "key F3 via=click lparam=0x00000000",
              "skill pumping right" + hp(kPumpingDamage),
              "click missed at " + std::to_string(kWatch.x) + "," + std::to_string(kWatch.y),
              "key F1 via=keydown lparam=0x00000000", "cast midfight" + hp(kPumpingDamage),
              "key 3 via=keydown lparam=0x00000000", "skill pumping refused"}))
      << pond.Log();

  PostMessageW(w, WM_CLOSE, 0, 0);
  EXPECT_EQ(pond.process.WaitForExit(10000), 0);
  EXPECT_EQ(EventsOf(pond.Log()).back(),
            "summary casts=0 caught=0 escaped=0 right=1 wrong=1 timed_out=0 "
            "resisted=0 refused=1 midfight=1 fights=1");
}

// From an idle pond: cast, bite, the fish's time running out, and back to
// casting, each seen on screen.
TEST_F(PondOnScreen, CastOpensTheWindow_BiteShowsTheBar_TimeOutClosesIt) {
  StartPond(L"--seed 5 --bite-min-ms 1500 --bite-max-ms 1500 --fight-seconds 4");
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

  ASSERT_TRUE(WaitForEvents("hooked hp=")) << pond.Log();
  EXPECT_TRUE(WaitForPixel(bar, kBarColour));
  ASSERT_TRUE(WaitForEvents("timed-out")) << pond.Log();
  EXPECT_TRUE(WaitForPixel(watch, kWaterColour));
  EXPECT_TRUE(WaitForPixel(bar, kWaterColour));

  Key(VK_F1);
  ASSERT_TRUE(WaitForEvents("cast", 2)) << pond.Log();
  PostMessageW(pond.window, WM_CLOSE, 0, 0);
  EXPECT_EQ(pond.process.WaitForExit(10000), 0);
  const Events events = EventsOf(pond.Log());
  EXPECT_EQ(Starting(events, "skill-ignored"), Events{"skill-ignored reeling"});
  // The second cast may have had its bite by now: the fights are left out.
  EXPECT_EQ(events.back().rfind("summary casts=2 caught=0 escaped=0 right=0 wrong=0 "
                                "timed_out=1 resisted=0 refused=0 midfight=0 fights=",
                                0),
            0u)
      << events.back();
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
