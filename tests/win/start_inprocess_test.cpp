// Start in the main window built inside the test program, so that what it writes
// to the shared state can be read back: the pause typed into its edit, the bar
// colour and watch point chosen by its old-client box, the game window it takes
// when none was chosen, and a second press of Start while a search is under way.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "platform/window_handle_win.h"
#include "support/recording_window.h"
#include "support/wait_until.h"
#include "ui/application_window.h"
#include "ui/main_window.h"
#include "ui/status_texts.h"
#include "ui/window_globals.h"

namespace {

// Bars of both colours, left of where the main window opens, the current
// client's left of the old one's, at the same height.
constexpr Point kCurrentBar{20, 600};
constexpr Point kOldBar{60, 600};
// Above them, the rows 240 and 220 above the bars' left ends in colours of their
// own, so the watch colour tells which of the two was read.
constexpr RECT kRow240{200, 350, 300, 370};
constexpr RECT kRow220{200, 375, 300, 390};
constexpr COLORREF kRow240Colour = RGB(20, 200, 20);
constexpr COLORREF kRow220Colour = RGB(200, 20, 200);

RECT BarAt(Point p) { return {p.x, p.y, p.x + 200, p.y + 8}; }

int searches = 0;
WNDPROC statusBarProc = nullptr;

// Counts the searches by the status text each one begins with.
LRESULT CALLBACK CountingStatusBar(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == SB_SETTEXTW && LOWORD(wParam) == 1 &&
      std::wstring(reinterpret_cast<const wchar_t*>(lParam)) == status_text::kSearching)
    ++searches;
  return CallWindowProcW(statusBarProc, hwnd, msg, wParam, lParam);
}

class StartInProcess : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    currentBar.Open(L"current bar", BarAt(kCurrentBar), game::kHpBarColor);
    oldBar.Open(L"old bar", BarAt(kOldBar), game::kOldHpBarColor);
    row240.Open(L"row 240", kRow240, kRow240Colour);
    row220.Open(L"row 220", kRow220, kRow220Colour);
    CreateApplicationWindow(L"Trawlex v.1.0");
    MainWindow = TTrawlex::Create(ApplicationWindow);
    statusBarProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        MainWindow->SB, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingStatusBar)));
    // Start goes ahead without a game window; none is raised.
    SendMessageW(MainWindow->CBNotWindow, BM_CLICK, 0, 0);
  }
  static void TearDownTestSuite() {
    for (RecordingWindow* w : {&currentBar, &oldBar, &row240, &row220}) w->Close();
  }

  TTrawlex& form() { return *MainWindow; }
  std::wstring Status() {
    wchar_t text[128] = {};
    SendMessageW(form().SB, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
    return text;
  }
  std::wstring Caption() {
    wchar_t text[32] = {};
    GetWindowTextW(form().BStart, text, 32);
    return text;
  }
  void SetOldClient(bool ticked) {
    if ((SendMessageW(form().ClientCheck, BM_GETCHECK, 0, 0) == BST_CHECKED) != ticked)
      SendMessageW(form().ClientCheck, BM_CLICK, 0, 0);
  }
  // A Start or a Stop, handled before this returns.
  void Press() { SendMessageW(form().BStart, BM_CLICK, 0, 0); }

  static RecordingWindow currentBar, oldBar, row240, row220;
};
RecordingWindow StartInProcess::currentBar, StartInProcess::oldBar, StartInProcess::row240,
    StartInProcess::row220;

struct ControlsRow {
  bool oldClient;
  const wchar_t* pauseText;
  std::int32_t pause;
};

TEST_F(StartInProcess, StartReadsTheOldClientBoxAndThePauseFromItsControls) {
  const ControlsRow rows[] = {
      {false, L"300", 300},
      {true, L"2500", 2500},
      {true, L"", 1000},  // no number: the fallback
      {false, L"0", 0},
  };
  for (const ControlsRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "old client " << row.oldClient << ", pause text "
                                    << testing::PrintToString(std::wstring(row.pauseText)));
    SetOldClient(row.oldClient);
    SetWindowTextW(form().ServerDelay, row.pauseText);
    Press();
    ASSERT_EQ(Status(), status_text::kFishing);
    EXPECT_TRUE(IsFishingOn());
    EXPECT_EQ(Read(SearchPause), row.pause);
    // The old client's bar colour is the one sought.
    const Point bar = row.oldClient ? kOldBar : kCurrentBar;
    EXPECT_EQ(HpBarPos.Load(), bar);
    EXPECT_EQ(WatchPoint.Load(), (Point{bar.x + 200, bar.y - (row.oldClient ? 220 : 240)}));
    EXPECT_EQ(Read(WatchColor), row.oldClient ? kRow220Colour : kRow240Colour);
    // With no window chosen, the game is the window that shows the bar; drawn
    // unstretched, its run is counted as the game counts it.
    EXPECT_EQ(Read(GameWnd), FromHwnd(row.oldClient ? oldBar.hwnd : currentBar.hwnd));
    EXPECT_EQ(Read(BarRunCap), game::kMaxBarRun);
    Press();
    EXPECT_FALSE(IsFishingOn());
  }
}

// The Start handles the messages waiting for it before it searches; the second
// press is among them.
TEST_F(StartInProcess, ASecondPressDuringTheSearchIsIgnored) {
  SetOldClient(false);
  searches = 0;
  PostMessageW(form().BStart, BM_CLICK, 0, 0);
  PostMessageW(form().BStart, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return Status() == status_text::kFishing; }, 20000))
      << "status: " << Status();
  EXPECT_EQ(searches, 1);
  EXPECT_TRUE(IsFishingOn());
  EXPECT_EQ(Caption(), button_caption::kStop);
  Press();
  EXPECT_FALSE(IsFishingOn());
}

}  // namespace
