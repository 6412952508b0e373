// Input reaches the game only. Key mode 3 and the mouse emulator put their input
// on the whole desktop, so while the player has another window in front it must
// wait, and go on once the game is in front again; a game window that goes away
// ends the fishing. The real Trawlex.exe beside pond.exe, driven from outside.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/fishing_session.h"
#include "support/wait_until.h"
#include "trawlex_driver.h"
#include "ui/control_ids.h"
#include "ui/status_texts.h"

namespace {

constexpr unsigned kSearchMs = 20000;
// How long the other window must stay untouched.
constexpr unsigned kHeldBackMs = 5000;

// The pond with a fish on the line for a long while, and Trawlex fishing it.
struct Session : FishingSession {
  void Open(int seed) {
    FishingSession::Open(L"--seed " + std::to_wstring(seed) + L" --hooked --duration 90");
  }

  // An ordinary window, as a browser is, at where and in front; the pond can come
  // above it again.
  static void OpenInFront(RecordingWindow& other, RECT where) {
    other.Open(L"other", where, RGB(200, 200, 200));
    SetWindowPos(other.hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(BringToFront(other.hwnd));
  }

  // Another window of this test, at where, goes in front; once Trawlex has said it
  // waits (status), nothing more may reach that window. Then the pond comes back
  // and the input follows it.
  void OtherWindowInFrontThenThePond(RECT where, bool cursorToo,
                                     const wchar_t* status = status_text::kFishingPaused) {
    RecordingWindow other;
    ASSERT_NO_FATAL_FAILURE(OpenInFront(other, where));
    EXPECT_TRUE(WaitForStatus(trawlex, status, 3000)) << "status: " << StatusText(trawlex);
    // A key pressed just before the switch may still have its release on the way.
    WaitFor([] { return false; }, 300);
    other.Clear();
    const POINT rest{5, 5};
    if (cursorToo) SetCursorPos(rest.x, rest.y);
    const int pondPresses = Presses(pond);
    WaitFor([] { return false; }, kHeldBackMs);
    EXPECT_TRUE(InputTo(other).empty()) << "input reached the window in front";
    EXPECT_EQ(Presses(pond), pondPresses);
    if (cursorToo) {
      POINT now{};
      GetCursorPos(&now);
      EXPECT_TRUE(now.x == rest.x && now.y == rest.y)
          << "the cursor moved to " << now.x << "," << now.y;
    }
    EXPECT_EQ(StatusText(trawlex), status);

    ASSERT_TRUE(BringToFront(pond.window));
    EXPECT_TRUE(WaitFor([&] { return Presses(pond) > pondPresses; }, 10000))
        << "no input once the pond was in front again\n"
        << pond.Log();
    EXPECT_TRUE(WaitForStatus(trawlex, status_text::kFishing, 3000))
        << "status: " << StatusText(trawlex);
    EXPECT_EQ(ButtonCaption(trawlex), button_caption::kStop);
  }
};

TEST(GameInFront, KeyMode3_AnotherWindowBesideThePondGetsNoKey_ThePondGetsThemAgain) {
  Session s;
  ASSERT_NO_FATAL_FAILURE(s.Open(31));
  ASSERT_NO_FATAL_FAILURE(s.Fish(3));
  // Beside the pond: the fishing window stays in sight and play goes on.
  const RECT pond = s.PondRect();
  ASSERT_NO_FATAL_FAILURE(s.OtherWindowInFrontThenThePond(
      {pond.right + 10, pond.top, pond.right + 210, pond.top + 150}, false));
  EXPECT_EQ(s.program.Close(), 0);
}

TEST(GameInFront, MouseEmulator_AWindowOverThePondGetsNoClick_ThePondGetsThemAgain) {
  Session s;
  ASSERT_NO_FATAL_FAILURE(s.Open(32));
  // Out of the way of the pond's buttons, as a user would drag it.
  ASSERT_NO_FATAL_FAILURE(s.CaptureClickPointsOnThePond());
  ASSERT_NO_FATAL_FAILURE(s.Fish(8));
  // Over the whole pond: the fishing window is gone from the screen, so Trawlex
  // would cast, and click on this window. The status says the first thing wrong:
  // the fishing window is covered.
  const RECT pond = s.PondRect();
  ASSERT_NO_FATAL_FAILURE(s.OtherWindowInFrontThenThePond(
      {pond.left - 10, pond.top - 10, pond.right + 10, pond.bottom + 10}, true,
      status_text::kFishingCovered));
  EXPECT_EQ(s.program.Close(), 0);
}

// Key mode 5 addresses the game window through the key sender beside Trawlex, so
// it goes on playing with another window in front, and that window gets nothing.
TEST(GameInFront, KeyMode5_AnotherWindowInFront_KeysStillReachThePondOnly) {
  Session s;
  ASSERT_NO_FATAL_FAILURE(s.Open(34));
  ASSERT_NO_FATAL_FAILURE(s.Fish(5));
  const RECT pond = s.PondRect();
  RecordingWindow other;
  ASSERT_NO_FATAL_FAILURE(
      Session::OpenInFront(other, {pond.right + 10, pond.top, pond.right + 210, pond.top + 150}));
  other.Clear();
  const int pondPresses = Presses(s.pond);
  EXPECT_TRUE(WaitFor([&] { return Presses(s.pond) >= pondPresses + 4; }, 15000)) << s.pond.Log();
  EXPECT_TRUE(InputTo(other).empty()) << "input reached the window in front";
  EXPECT_EQ(StatusText(s.trawlex), status_text::kFishing);
  EXPECT_EQ(s.program.Close(), 0);
}

// Ctrl+A over a child window of the game (one the test puts in the pond): the
// game is that window's top-level window, the one that comes to the front, and
// key mode 3 fishes it.
TEST(GameInFront, CtrlAOverAChildOfThePond_KeyMode3Fishes) {
  Session s;
  ASSERT_NO_FATAL_FAILURE(s.Open(35));
  ParkTrawlexAtTheRightEdge(s.trawlex);
  // Below the fishing window, right of the skill buttons; SS_NOTIFY, or the
  // point would be taken for the pond's own.
  HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 400, 350, 60,
                               40, s.pond.window, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(child, nullptr);
  POINT at{430, 370};
  ClientToScreen(s.pond.window, &at);
  ASSERT_EQ(WindowFromPoint(at), child);
  ASSERT_TRUE(PressCtrlAAt(s.trawlex, at));
  const auto pond = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(s.pond.window));
  const std::wstring label = L"ID окна - " + std::to_wstring(pond & 0xFFFFFFFFul);
  EXPECT_TRUE(WaitFor(
      [&] { return ControlText(TrawlexControl(s.trawlex, control_id::LabelID)) == label; }, 5000))
      << "the label shows " << ControlText(TrawlexControl(s.trawlex, control_id::LabelID));
  ChooseKeyMode(s.trawlex, 3);
  ASSERT_EQ(StartAndWait(s.trawlex, kSearchMs), status_text::kFishing);
  const int before = Presses(s.pond);
  EXPECT_TRUE(WaitFor([&] { return Presses(s.pond) > before; }, 10000)) << s.pond.Log();
  EXPECT_EQ(StatusText(s.trawlex), status_text::kFishing);
  DestroyWindow(child);
  EXPECT_EQ(s.program.Close(), 0);
}

TEST(GameInFront, KeyMode1_ThePondClosedWhileFishing_FishingStops) {
  Session s;
  ASSERT_NO_FATAL_FAILURE(s.Open(33));
  ASSERT_NO_FATAL_FAILURE(s.Fish(1));
  PostMessageW(s.pond.window, WM_CLOSE, 0, 0);
  ASSERT_GE(s.pond.process.WaitForExit(10000), 0);
  const DWORD closed = GetTickCount();
  EXPECT_TRUE(WaitFor([&] { return ButtonCaption(s.trawlex) == button_caption::kStart; }, 3000))
      << "still " << ButtonCaption(s.trawlex) << " after 3 s";
  EXPECT_EQ(StatusText(s.trawlex), status_text::kGameClosed);
  std::printf("stopped %lu ms after the pond had gone\n",
              static_cast<unsigned long>(GetTickCount() - closed));
  // Really stopped: the button starts a new search, which finds no bar.
  EXPECT_EQ(StartAndWait(s.trawlex, kSearchMs), status_text::kBarNotFound);
  EXPECT_EQ(s.program.Close(), 0);
}

}  // namespace
