// Start and Stop in the real Trawlex.exe beside pond.exe, driven from outside as
// a user drives them: the refusal without a window, a search that finds nothing,
// fishing the pond and stopping, a pond behind another window played with keys
// to the active window, and closing the program: while it fishes, from the
// taskbar, and in the middle of a Start.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

#include "core/game_contract.h"
#include "platform/screen.h"
#include "support/fishing_session.h"
#include "support/pond_session.h"
#include "support/recording_window.h"
#include "support/trawlex_program.h"
#include "support/wait_until.h"
#include "trawlex_driver.h"
#include "ui/control_ids.h"
#include "ui/status_texts.h"

namespace {

constexpr unsigned kSearchMs = 20000;  // a Start, from the press to its last status

bool KeysReached(const PondSession& pond) {
  return WaitUntil([&] { return pond.Log().find(" key ") != std::string::npos; }, 10000);
}

// The pond with a fish on the line, and Trawlex with the pond chosen.
void OpenAndChoose(FishingSession& s, int seed) {
  ASSERT_NO_FATAL_FAILURE(s.Open(L"--seed " + std::to_wstring(seed) + L" --hooked --duration 60"));
  ASSERT_NO_FATAL_FAILURE(s.Choose(1));
}

TEST(StartRefused, WithoutAWindowTheMessageShowsAndNothingChanges) {
  TrawlexProgram program;
  ASSERT_TRUE(program.Start());
  HWND trawlex = program.window;
  const std::wstring status = StatusText(trawlex);
  PressStart(trawlex);
  HWND box = FindMessageBox(trawlex, 10000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box),
            L"Не указано окно Lineage II.\r\nДля выбора окна - \r\nНаведите мышку на окно "
            L"Lineage II и нажмите Ctrl+A");
  EXPECT_EQ(WindowText(box), L"Trawlex v.1.0");
  DismissMessageBox(box);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5000));
  EXPECT_EQ(StatusText(trawlex), status);
  EXPECT_EQ(status, status_text::kNoWindowChosen);
  EXPECT_EQ(ButtonCaption(trawlex), button_caption::kStart);
  EXPECT_EQ(program.Close(), 0);
}

TEST(StartSearch, NoBarAnywhereLeavesFishingOff) {
  HWND plain = CreateWindowExW(0, L"STATIC", L"Lineage II plain", WS_POPUP, 20, 20, 200, 150,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(plain, nullptr);
  ShowWindow(plain, SW_SHOWNOACTIVATE);
  TrawlexProgram program;
  ASSERT_TRUE(program.Start());
  HWND trawlex = program.window;
  ASSERT_GE(ChooseGameWindow(trawlex, L"Lineage II plain"), 0);

  EXPECT_EQ(StartAndWait(trawlex, kSearchMs), status_text::kBarNotFound);
  EXPECT_EQ(ButtonCaption(trawlex), button_caption::kStart);
  // Back on the screen after the search.
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(trawlex) != FALSE; }, 5000));
  EXPECT_EQ(program.Close(), 0);
  DestroyWindow(plain);
}

// The user brings the program's window back to the front and presses a key: the
// button that had the focus before has it again. While fishing, the loop may give
// the game the front between the two, and the key then goes to the game: the
// user presses again, until `pressed` shows the key reached the button (3 tries).
bool KeyToTheProgram(HWND trawlex, WORD vk, const std::function<bool()>& pressed,
                     unsigned timeoutMs) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!BringToFront(trawlex)) continue;
    keybd_event(static_cast<BYTE>(vk), 0, 0, 0);
    keybd_event(static_cast<BYTE>(vk), 0, KEYEVENTF_KEYUP, 0);
    if (WaitFor(pressed, timeoutMs)) return true;
  }
  return false;
}

TEST(StartSearch, OnThePondFishingStartsTheKeysFollowAndStopEndsIt) {
  FishingSession s;
  ASSERT_NO_FATAL_FAILURE(OpenAndChoose(s, 5));
  EXPECT_EQ(StartAndWait(s.trawlex, kSearchMs), status_text::kFishing);
  EXPECT_EQ(ButtonCaption(s.trawlex), button_caption::kStop);
  EXPECT_TRUE(IsWindowVisible(s.trawlex));
  EXPECT_TRUE(KeysReached(s.pond)) << s.pond.Log();

  // Stop, Start and Stop again from the keyboard alone: after the search and
  // after the game had the front, the focus is back on the button.
  const auto gameInFront = [&] { return GetForegroundWindow() == s.pond.window; };
  ASSERT_TRUE(WaitFor(gameInFront, 5000));
  const auto stopped = [&] { return ButtonCaption(s.trawlex) == button_caption::kStart; };
  ASSERT_TRUE(KeyToTheProgram(s.trawlex, VK_SPACE, stopped, 5000));
  EXPECT_EQ(StatusText(s.trawlex), status_text::kStopped);
  ASSERT_TRUE(KeyToTheProgram(
      s.trawlex, VK_RETURN, [&] { return StatusText(s.trawlex) == status_text::kFishing; },
      kSearchMs))
      << StatusText(s.trawlex);
  ASSERT_TRUE(WaitFor(gameInFront, 5000));
  ASSERT_TRUE(KeyToTheProgram(s.trawlex, VK_RETURN, stopped, 5000));
  EXPECT_EQ(s.program.Close(), 0);
}

// The search must not begin before the program's own window has left the screen
// and what it covered has been drawn again.
TEST(StartSearch, FindsABarThatTheProgramsWindowCovered) {
  // The program's window opens in the middle of the work area; the pond's bar
  // starts 40, 300 into its client area: put it there, under the window.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const POINT middle{(work.left + work.right) / 2, (work.top + work.bottom) / 2};
  PondSession pond;
  std::string error;
  ASSERT_TRUE(pond.Start(L"--seed 8 --hooked --duration 60 --pos " +
                             std::to_wstring(middle.x - 60) + L" " +
                             std::to_wstring(middle.y - 300),
                         error))
      << error;
  ASSERT_EQ(pond.bar.x, middle.x - 20);
  ASSERT_EQ(pond.bar.y, middle.y);
  TrawlexProgram program;
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(
      WaitUntil([&] { return platform::ReadScreenPixel(pond.bar) != game::kHpBarColor; }, 5000))
      << "the bar is not covered";
  ASSERT_GE(ChooseGameWindow(program.window, L"Lineage II - Pond"), 0);
  EXPECT_EQ(StartAndWait(program.window, kSearchMs), status_text::kFishing);
  EXPECT_EQ(program.Close(), 0);
}

// Key mode 3 presses keys into whichever window is active, so Start must raise the
// game window before the search and leave it in front afterwards. Here another
// window covers the pond's bar and is the active one when Start is pressed. The
// pond is an old client, played until a fish is caught; then Stop ends the keys.
TEST(StartSearch, OldClientInKeyMode3_ThePondBehindAnotherWindowIsRaisedPlayedAndStopped) {
  PondSession pond;
  std::string error;
  // The fish stays tired the whole time, so that the old client's slower answers
  // land a fish within half a minute, every one of them right; bites come quickly,
  // so that keys keep coming as long as fishing is on.
  ASSERT_TRUE(
      pond.Start(L"--seed 9 --hooked --old-client --first-state tired --flip-percent 0 "
                 L"--fight-seconds 300 --bite-min-ms 300 --bite-max-ms 800 "
                 L"--duration 150",
                 error))
      << error;
  TrawlexProgram program;
  ASSERT_TRUE(program.Start());
  HWND trawlex = program.window;
  ASSERT_GE(ChooseGameWindow(trawlex, L"Lineage II - Pond"), 0);
  ChooseKeyMode(trawlex, 3);
  SetTicked(trawlex, control_id::ClientCheck, true);

  RecordingWindow cover;
  cover.Open(L"cover", {pond.bar.x - 20, pond.bar.y - 20, pond.bar.x + 230, pond.bar.y + 30},
             RGB(120, 120, 120));
  // An ordinary window, which the pond can be raised above.
  SetWindowPos(cover.hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetForegroundWindow(cover.hwnd);
  ASSERT_TRUE(WaitUntil(
      [&] {
        return GetForegroundWindow() == cover.hwnd &&
               platform::ReadScreenPixel(pond.bar) != game::kOldHpBarColor;
      },
      5000))
      << "the bar is not covered, or the cover not active";

  ASSERT_EQ(StartAndWait(trawlex, kSearchMs), status_text::kFishing);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == pond.window; }, 5000))
      << "the pond is not the active window";
  ASSERT_TRUE(KeysReached(pond)) << "status: " << StatusText(trawlex) << "\n" << pond.Log();
  ASSERT_TRUE(WaitFor([&] { return pond.Log().find(" caught\n") != std::string::npos; }, 60000))
      << pond.Log();
  EXPECT_EQ(GetForegroundWindow(), pond.window);
  EXPECT_TRUE(Only(cover.Messages(), {WM_KEYDOWN}).empty());

  // Stopped right after a key, while fishing on would bring the next soon: the
  // pass under way may still end with its keys, then no key comes.
  const int before = KeyEvents(pond.Log());
  ASSERT_TRUE(WaitFor([&] { return KeyEvents(pond.Log()) > before; }, 10000));
  PressStart(trawlex);
  ASSERT_TRUE(WaitFor([&] { return ButtonCaption(trawlex) == button_caption::kStart; }, 5000));
  constexpr unsigned kPassMs = 3000;  // the longest pass of an old client, and more
  WaitFor([] { return false; }, kPassMs);
  const int afterPass = KeyEvents(pond.Log());
  WaitFor([] { return false; }, 4000);
  EXPECT_EQ(KeyEvents(pond.Log()), afterPass) << pond.Log();

  PostMessageW(pond.window, WM_CLOSE, 0, 0);
  PondSummary summary;
  ASSERT_TRUE(pond.WaitForSummary(10000, summary)) << pond.Log();
  std::printf("old client, key mode 3: %s\n", endurance::FormatTally(summary).c_str());
  ExpectWellPlayed(summary, pond.Log());
  EXPECT_EQ(summary.wrong, 0) << pond.Log();
  EXPECT_EQ(program.Close(), 0);
}

TEST(StartSearch, WithoutLookingForAWindowStartAndStopStillWork) {
  FishingSession s;
  ASSERT_NO_FATAL_FAILURE(s.Open(L"--seed 6 --hooked --duration 60"));
  // No window chosen: only the box lets Start go ahead.
  SetTicked(s.program.window, control_id::CBNotWindow, true);
  EXPECT_EQ(StartAndWait(s.program.window, kSearchMs), status_text::kFishing);
  PressStart(s.program.window);
  EXPECT_TRUE(
      WaitFor([&] { return ButtonCaption(s.program.window) == button_caption::kStart; }, 5000));
  EXPECT_EQ(StatusText(s.program.window), status_text::kStopped);
  EXPECT_EQ(s.program.Close(), 0);
}

TEST(CloseWhileFishing, EndsWithExitCodeZeroTenTimesInARow) {
  for (int round = 1; round <= 10; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    const DWORD start = GetTickCount();
    FishingSession s;
    ASSERT_NO_FATAL_FAILURE(OpenAndChoose(s, 100 + round));
    ASSERT_EQ(StartAndWait(s.trawlex, kSearchMs), status_text::kFishing);
    ASSERT_TRUE(KeysReached(s.pond));
    const DWORD closing = GetTickCount();
    ASSERT_EQ(s.program.Close(5000), 0);
    std::printf("round %d: %lu ms in all, %lu ms to close\n", round,
                static_cast<unsigned long>(GetTickCount() - start),
                static_cast<unsigned long>(GetTickCount() - closing));
  }
}

// The taskbar button's Close goes to the application window, which stands for
// the program there; the program must end, or it would live on unseen, holding
// the single-instance guard.
TEST(Closing, FromTheTaskbarEndsTheProgramWithExitCodeZero) {
  TrawlexProgram program;
  ASSERT_TRUE(program.Start());
  HWND application = GetWindow(program.window, GW_OWNER);
  ASSERT_EQ(ClassOf(application), kApplicationWindowClass);
  PostMessageW(application, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.process.WaitForExit(10000), 0);
}

// A Start handles the messages waiting for it before it searches: a close among
// them must still end the program once the Start is over.
TEST(Closing, DuringAStartEndsTheProgramWithExitCodeZero) {
  TrawlexProgram program;
  ASSERT_TRUE(program.Start());
  SetTicked(program.window, control_id::CBNotWindow, true);
  {
    // Both waiting before the program takes the first.
    HeldWindowThread held(program.window);
    ASSERT_TRUE(held.held);
    PressStart(program.window);
    PostMessageW(program.window, WM_CLOSE, 0, 0);
  }
  EXPECT_EQ(program.process.WaitForExit(kSearchMs), 0);
}

}  // namespace
