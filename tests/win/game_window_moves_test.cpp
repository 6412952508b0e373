// The game as players handle it: moved while fishing, minimised, made too small
// for the fishing window, casts that open no fishing window, and a window over a
// skill's button. The real Trawlex.exe beside pond.exe, driven from outside.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "pond_geometry.h"
#include "support/fishing_session.h"
#include "support/wait_until.h"
#include "trawlex_driver.h"
#include "ui/status_texts.h"

namespace {

using namespace status_text;
// How long a held game must get nothing.
constexpr unsigned kHeldMs = 5000;

// How often the event appears in the log from `from` on, as a whole event.
int EventsFrom(const std::string& log, std::size_t from, const std::string& event) {
  return CountIn(log, " " + event + "\n", from);
}

// Reeling and Pumping keys that reached the fish from `from` on, refused or not:
// each one means that two runs found the bar where the game shows it.
int SkillsFrom(const std::string& log, std::size_t from) {
  return CountIn(log, " skill reeling ", from) + CountIn(log, " skill pumping ", from);
}

// A fight over, whichever way: the log up to then.
bool FightEnded(const std::string& log, std::size_t from) {
  return EventsFrom(log, from, "caught") + EventsFrom(log, from, "escaped") +
             EventsFrom(log, from, "timed-out") >
         0;
}

// Sets the pond's window where and as large as given, without activating it.
void PlacePond(HWND pond, RECT r) {
  SetWindowPos(pond, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// While the game is out of sight nothing reaches it and the status says why; once
// it is back, fishing goes on without a new Start.
void ExpectHeldThenBack(FishingSession& s, const wchar_t* status, const std::function<void()>& hide,
                        const std::function<void()>& show) {
  hide();
  EXPECT_TRUE(WaitForStatus(s.trawlex, status, 3000)) << "status: " << StatusText(s.trawlex);
  // A key on its way at the moment the game went may still arrive.
  WaitFor([] { return false; }, 300);
  const int presses = Presses(s.pond);
  WaitFor([] { return false; }, kHeldMs);
  EXPECT_EQ(Presses(s.pond), presses) << "input reached the game while held\n" << s.pond.Log();
  EXPECT_EQ(StatusText(s.trawlex), status);
  show();
  EXPECT_TRUE(WaitFor([&] { return Presses(s.pond) > presses; }, 10000))
      << "no input once the game was back\n"
      << s.pond.Log();
  EXPECT_TRUE(WaitForStatus(s.trawlex, kFishing, 3000)) << "status: " << StatusText(s.trawlex);
  EXPECT_EQ(ButtonCaption(s.trawlex), button_caption::kStop);
}

// Under Wine with no window manager, X draws on top the window it mapped or
// raised last, whatever the Win32 z-order says: hidden and shown again, without
// activation, a moved window shows as Windows would show it.
void ShowAsWindowsWould(HWND window) {
  ShowWindow(window, SW_HIDE);
  ShowWindow(window, SW_SHOWNOACTIVATE);
}

// Trawlex's own always-on-top window dragged over the bar's far part in
// mid-fight (its left end and the watch point still in sight): the bar would read
// short, and Pumping would heal the fish until it escaped.
TEST(GameWindowMoves, KeyMode1_TrawlexOverTheBarsFarPart_HoldsUntilMovedAway) {
  FishingSession s;
  ASSERT_NO_FATAL_FAILURE(s.Open(L"--seed 47 --hooked --duration 150"));
  ASSERT_NO_FATAL_FAILURE(s.Fish(1));
  RECT home{};
  GetWindowRect(s.trawlex, &home);
  const POINT over{s.pond.bar.x + 150, s.pond.bar.y - 10};
  ExpectHeldThenBack(
      s, kFishingCoveredByUs,
      [&] {
        MoveTrawlexWindow(s.trawlex, over);
        ShowAsWindowsWould(s.trawlex);
        EXPECT_EQ(WindowFromPoint({s.pond.bar.x + pond::kBarFullWidth - 1, s.pond.bar.y}),
                  s.trawlex);
      },
      [&] {
        MoveTrawlexWindow(s.trawlex, {home.left, home.top});
        ShowAsWindowsWould(s.trawlex);
      });
  EXPECT_EQ(s.program.Close(), 0);
}

// A window of another program over the bar's far end only.
TEST(GameWindowMoves, KeyMode1_AWindowOverTheBarsFarEnd_HoldsUntilItIsGone) {
  FishingSession s;
  ASSERT_NO_FATAL_FAILURE(s.Open(L"--seed 48 --hooked --duration 150"));
  ASSERT_NO_FATAL_FAILURE(s.Fish(1));
  const POINT end{s.pond.bar.x + pond::kBarFullWidth - 1, s.pond.bar.y};
  RecordingWindow cover;
  ExpectHeldThenBack(
      s, kFishingCovered,
      [&] {
        cover.Open(L"cover", {end.x - 5, end.y - 5, end.x + 15, end.y + 15}, RGB(200, 200, 200));
      },
      [&] { cover.Close(); });
  EXPECT_EQ(s.program.Close(), 0);
}

// Moved by (+150, +80) while fishing: fish are caught where it went, with no new
// Start and no storm of casts.
TEST(GameWindowMoves, KeyMode1_MovedWhileFishing_CatchesFishThere) {
  FishingSession s;
  ASSERT_NO_FATAL_FAILURE(s.Open(L"--seed 41 --hooked --duration 150 --first-state tired"));
  // Trawlex at the screen's right edge, where the moved fishing window is clear of
  // it, as a player keeps it.
  RECT t{};
  GetWindowRect(s.trawlex, &t);
  MoveTrawlexWindow(s.trawlex, {GetSystemMetrics(SM_CXSCREEN) - (t.right - t.left), t.top});
  ASSERT_NO_FATAL_FAILURE(s.Fish(1));
  const RECT r = s.PondRect();
  const std::size_t from = s.pond.Log().size();
  PlacePond(s.pond.window, {r.left + 150, r.top + 80, r.right + 150, r.bottom + 80});
  const DWORD moved = GetTickCount();
  // One skill pair may have been on its way; three skills, or the fish caught,
  // mean the passes found the bar where the game went.
  EXPECT_TRUE(WaitFor(
      [&] {
        const std::string log = s.pond.Log();
        return SkillsFrom(log, from) >= 3 || EventsFrom(log, from, "caught") > 0;
      },
      10000))
      << "fishing did not follow the game within 10 s\n"
      << s.pond.Log().substr(from);
  std::printf("fishing followed the game %lu ms after the move\n",
              static_cast<unsigned long>(GetTickCount() - moved));
  EXPECT_TRUE(WaitFor([&] { return EventsFrom(s.pond.Log(), from, "caught") > 0; }, 90000))
      << s.pond.Log().substr(from);
  std::printf("first fish caught %lu ms after the move\n",
              static_cast<unsigned long>(GetTickCount() - moved));
  const std::string log = s.pond.Log();
  EXPECT_EQ(EventsFrom(log, from, "cast midfight"), 0) << log.substr(from);
  EXPECT_LE(EventsFrom(log, from, "cast-ignored"), 2) << log.substr(from);
  EXPECT_EQ(StatusText(s.trawlex), kFishing);
  EXPECT_EQ(s.program.Close(), 0);
}

// The moved pond's client point where a click aimed at the button's centre (the
// point captured for it) lands when the pond reads it only after the move.
constexpr pond::PondPoint LeftBehind(const pond::PondRect& button, int dx, int dy) {
  return {button.Centre().x - dx, button.Centre().y - dy};
}

// Every such click lands on the pond, off its buttons: one "click missed", with
// the pond still in front.
constexpr bool StrayClicksMissOnThePond(int dx, int dy) {
  for (const pond::PondRect& button : pond::kSkillButtons) {
    const pond::PondPoint p = LeftBehind(button, dx, dy);
    if (!pond::PondRect{0, 0, pond::kClientWidth, pond::kClientHeight}.Contains(p.x, p.y))
      return false;
    for (const pond::PondRect& other : pond::kSkillButtons) {
      if (other.Contains(p.x, p.y)) return false;
    }
  }
  return true;
}

// The move comes right after the first click of a pair has reached the pond. The
// system hands a click to the window under its point once the click is read, so
// the pair's second click, sent before the move, lands where its button was.
// Moved right that far, the Reeling button would have been over the desktop: a
// click there puts the desktop in front, and the mouse emulator rightly holds
// until the game is back. Moved left, the pond is still there.
constexpr int kMoveX = -150;
constexpr int kMoveY = 80;
static_assert(StrayClicksMissOnThePond(kMoveX, kMoveY), "a stray click must miss on the pond");

// The mouse emulator's click points go with the game as the bar does: moved by
// (-150, +80), its buttons are clicked where they went, and a fish is caught.
TEST(GameWindowMoves, MouseEmulator_MovedWhileFishing_ClicksItsButtonsThere) {
  FishingSession s;
  // Far enough right to be moved left by 150 pixels.
  ASSERT_NO_FATAL_FAILURE(
      s.Open(L"--seed 49 --hooked --duration 150 --first-state tired --pos 190 40"));
  ASSERT_NO_FATAL_FAILURE(s.CaptureClickPointsOnThePond());
  ASSERT_NO_FATAL_FAILURE(s.Fish(8));
  const RECT r = s.PondRect();
  const std::size_t from = s.pond.Log().size();
  PlacePond(s.pond.window, {r.left + kMoveX, r.top + kMoveY, r.right + kMoveX, r.bottom + kMoveY});
  EXPECT_TRUE(WaitFor([&] { return EventsFrom(s.pond.Log(), from, "caught") > 0; }, 90000))
      << s.Situation(from);
  const std::string log = s.pond.Log();
  std::printf("clicks that missed after the move: %d\n", CountIn(log, "click missed", from));
  EXPECT_LE(CountIn(log, "click missed", from), 1) << log.substr(from);
  EXPECT_GE(SkillsFrom(log, from), 1) << log.substr(from);
  EXPECT_EQ(StatusText(s.trawlex), kFishing) << s.Situation(from);
  EXPECT_EQ(s.program.Close(), 0);
}

struct MinimisedCase {
  const char* name;
  int mode;
};

class GameWindowMinimised : public ::testing::TestWithParam<MinimisedCase> {};

INSTANTIATE_TEST_SUITE_P(Modes, GameWindowMinimised,
                         ::testing::Values(MinimisedCase{"KeyMode1", 1},
                                           MinimisedCase{"KeyMode3", 3},
                                           MinimisedCase{"MouseEmulator", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(GameWindowMinimised, NothingReachesTheGame_FishingGoesOnOnceRestored) {
  FishingSession s;
  // A fish on the line: a pass that looked would see the fishing window gone.
  ASSERT_NO_FATAL_FAILURE(s.Open(L"--seed 42 --hooked --duration 120"));
  if (GetParam().mode == 8) {
    ASSERT_NO_FATAL_FAILURE(s.CaptureClickPointsOnThePond());
  }
  ASSERT_NO_FATAL_FAILURE(s.Fish(GetParam().mode));
  ExpectHeldThenBack(
      s, kGameMinimised, [&] { ShowWindow(s.pond.window, SW_MINIMIZE); },
      [&] {
        ShowWindow(s.pond.window, SW_RESTORE);
        EXPECT_TRUE(BringToFront(s.pond.window));
      });
  EXPECT_EQ(s.program.Close(), 0);
}

// Made so small that its client area holds neither the bar nor the watch pixel.
TEST(GameWindowMoves, KeyMode1_ShrunkPastTheFishingWindow_HoldsUntilItsSizeIsBack) {
  FishingSession s;
  ASSERT_NO_FATAL_FAILURE(s.Open(L"--seed 43 --hooked --duration 120"));
  ASSERT_NO_FATAL_FAILURE(s.Fish(1));
  const RECT r = s.PondRect();
  ExpectHeldThenBack(
      s, kFishingOutOfView,
      [&] {
        PlacePond(s.pond.window, {r.left, r.top, r.left + 200, r.top + 150});
      },
      [&] { PlacePond(s.pond.window, r); });
  EXPECT_EQ(s.program.Close(), 0);
}

// Dragged so far right that the fishing window lies past the screen's edge: the
// window keeps its size, so only the screen tells that nothing can be read there.
TEST(GameWindowMoves, KeyMode1_DraggedPartlyOffTheScreen_HoldsUntilItIsBack) {
  FishingSession s;
  ASSERT_NO_FATAL_FAILURE(s.Open(L"--seed 46 --hooked --duration 120"));
  ASSERT_NO_FATAL_FAILURE(s.Fish(1));
  const RECT r = s.PondRect();
  const int right = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  // The window's left edge 20 pixels inside the screen: its client area, and the
  // bar 40 pixels into it, begin no further left, so the bar lies past the edge.
  ASSERT_GT(pond::kBarLeft.x, 20) << "the bar would stay on the screen";
  ExpectHeldThenBack(
      s, kFishingOutOfView,
      [&] {
        PlacePond(s.pond.window, {right - 20, r.top, right - 20 + (r.right - r.left), r.bottom});
        RECT now{};
        GetWindowRect(s.pond.window, &now);
        EXPECT_EQ(now.left, right - 20) << "the pond could not be moved off the screen";
      },
      [&] { PlacePond(s.pond.window, r); });
  EXPECT_EQ(s.program.Close(), 0);
}

// The bait runs out after the first fight: ten casts open nothing, and fishing
// ends as a Stop would, saying why.
TEST(GameWindowMoves, KeyMode1_CastsOpenNoFishingWindow_FishingEndsAfterTen) {
  FishingSession s;
  ASSERT_NO_FATAL_FAILURE(s.Open(L"--seed 44 --hooked --no-window-after 1 --duration 150"));
  ASSERT_NO_FATAL_FAILURE(s.Fish(1));
  ASSERT_TRUE(WaitFor([&] { return FightEnded(s.pond.Log(), 0); }, 90000)) << s.pond.Log();
  const DWORD over = GetTickCount();
  EXPECT_TRUE(WaitFor([&] { return ButtonCaption(s.trawlex) == button_caption::kStart; }, 12000))
      << "still " << ButtonCaption(s.trawlex) << " 12 s after the last fight\n"
      << s.pond.Log();
  std::printf("ended %lu ms after the last fight\n",
              static_cast<unsigned long>(GetTickCount() - over));
  EXPECT_EQ(StatusText(s.trawlex), kNoFishingWindow);
  const std::string log = s.pond.Log();
  EXPECT_EQ(EventsFrom(log, 0, "cast no-window"), 10) << log;
  // Really ended: nothing more reaches the pond.
  const int presses = Presses(s.pond);
  WaitFor([] { return false; }, 3000);
  EXPECT_EQ(Presses(s.pond), presses);
  EXPECT_EQ(s.program.Close(), 0);
}

// Start while a fish of the short fights below is on the line. On a busy machine
// the capture of the click points may outlast the first fight, and Start then
// finds no bar: a cast of the test's own brings the next fish, and Start is
// pressed again once its bar surely shows (the client's timer shows it within the
// fourth second) and well before the fight's time runs out (at its seventh tick).
std::wstring StartOnAFish(FishingSession& s) {
  std::wstring status = StartAndWait(s.trawlex, 20000);
  for (int cast = 0; cast < 3 && status != kFishing; ++cast) {
    const std::size_t from = s.pond.Log().size();
    PostMessageW(s.pond.window, WM_KEYDOWN, VK_F1, 0);
    PostMessageW(s.pond.window, WM_KEYUP, VK_F1, 0);
    WaitFor([&] { return CountIn(s.pond.Log(), "hooked", from) > 0; }, 10000);
    const std::size_t hooked = s.pond.Log().rfind("hooked");
    WaitFor(
        [&] { return hooked != std::string::npos && CountIn(s.pond.Log(), "tick", hooked) >= 5; },
        15000);
    status = StartAndWait(s.trawlex, 20000);
  }
  return status;
}

// Key mode 8 with an always-on-top window of the test over the cast button: once
// the short first fight is over the fishing window closes, so Trawlex casts, and
// that click is held back.
TEST(GameWindowMoves, MouseEmulator_AWindowOverTheCastButton_GetsNoClick) {
  FishingSession s;
  ASSERT_NO_FATAL_FAILURE(s.Open(L"--seed 45 --hooked --fight-seconds 6 --duration 120"));
  ASSERT_NO_FATAL_FAILURE(s.CaptureClickPointsOnThePond());
  POINT cast{pond::kSkillButtons[0].Centre().x, pond::kSkillButtons[0].Centre().y};
  ClientToScreen(s.pond.window, &cast);
  RecordingWindow cover;
  cover.Open(L"cover", {cast.x - 20, cast.y - 20, cast.x + 20, cast.y + 20}, RGB(200, 200, 200));
  ASSERT_TRUE(BringToFront(s.pond.window));
  ASSERT_NO_FATAL_FAILURE(s.Choose(8));
  ASSERT_EQ(StartOnAFish(s), kFishing) << s.pond.Log();
  EXPECT_TRUE(WaitForStatus(s.trawlex, kButtonCovered, 20000))
      << "status: " << StatusText(s.trawlex);
  WaitFor([] { return false; }, kHeldMs);
  EXPECT_TRUE(InputTo(cover).empty()) << "a click reached the covering window";
  EXPECT_EQ(StatusText(s.trawlex), kButtonCovered);
  // The button free again: the cast goes to the pond.
  cover.Close();
  const int presses = Presses(s.pond);
  EXPECT_TRUE(WaitFor([&] { return Presses(s.pond) > presses; }, 10000)) << s.pond.Log();
  EXPECT_TRUE(WaitForStatus(s.trawlex, kFishing, 3000)) << "status: " << StatusText(s.trawlex);
  EXPECT_EQ(s.program.Close(), 0);
}

}  // namespace
