// The main window built inside the test program, so that what the window keeps
// to itself can be checked: the shared state it writes, the live settings the
// fishing thread reads, its fonts and status bar, the Ctrl+A command, and the
// window going away while another thread reads its settings.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <atomic>
#include <string>
#include <thread>

#include "core/game_contract.h"
#include "core/live_settings.h"
#include "core/shared_state.h"
#include "support/recording_window.h"
#include "ui/application_window.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"
#include "ui/message_loop.h"

namespace {

std::wstring labelAtCreation;
std::atomic<int> ctrlACommands{0};
// The quit message the loop met, as the program's loop would end on it.
bool quitSeen = false;
WPARAM quitCode = 0;
WNDPROC originalProc = nullptr;

// Counts the Ctrl+A command on its way to the window's own procedure.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && LOWORD(wParam) == control_id::CtrlA1 && HIWORD(wParam) == 1)
    ++ctrlACommands;
  return CallWindowProcW(originalProc, hwnd, msg, wParam, lParam);
}

// The program's own loop, run until cond holds or timeoutMs pass.
bool PumpUntil(const std::function<bool()>& cond, unsigned timeoutMs) {
  const DWORD start = GetTickCount();
  while (!cond()) {
    if (GetTickCount() - start >= timeoutMs) return cond();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quitSeen = true;
        quitCode = msg.wParam;
        continue;
      }
      if (TranslateMainWindowMessage(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
  return true;
}

std::wstring Text(HWND hwnd) {
  wchar_t buf[512] = {};
  GetWindowTextW(hwnd, buf, 512);
  return buf;
}

void PressCtrlA() {
  keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event('A', 0, 0, 0);
  keybd_event('A', 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

bool MakeForeground(HWND hwnd) {
  return PumpUntil(
      [&] {
        if (GetForegroundWindow() != hwnd) SetForegroundWindow(hwnd);
        return GetForegroundWindow() == hwnd;
      },
      5000);
}

class MainWindowInProcess : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    CreateApplicationWindow(L"Trawlex v.1.0");
    MainWindow = TTrawlex::Create(ApplicationWindow);
    labelAtCreation = Text(MainWindow->LabelID);
    originalProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        MainWindow->Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
  }
  TTrawlex& form() { return *MainWindow; }
};

TEST_F(MainWindowInProcess, CreationWritesTheDefaultsAndStartsTheFishingThread) {
  EXPECT_EQ(Read(HpBarColor), 0xFCB300u);
  EXPECT_EQ(HpBarPos.Load(), (Point{-1, -1}));
  EXPECT_EQ(Read(KeybdSequence), 0);
  EXPECT_NE(FishingThread, nullptr);
  EXPECT_FALSE(IsFishingOn());
  HWND field = GetWindow(form().CBKeyPost, GW_CHILD);
  EXPECT_TRUE(GetWindowLongW(field, GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(GetWindow(form().Handle, GW_OWNER), ApplicationWindow);
}

TEST_F(MainWindowInProcess, LabelShowsTheTargetUnsignedFromTheFirstTick) {
  EXPECT_EQ(labelAtCreation, L"ID Окна - ");
  EXPECT_TRUE(PumpUntil([&] { return Text(form().LabelID) == L"ID окна - 0"; }, 3000))
      << "label reads " << testing::PrintToString(Text(form().LabelID));
  Write(TargetWnd, WindowHandle{0x80000010u});
  EXPECT_TRUE(PumpUntil([&] { return Text(form().LabelID) == L"ID окна - 2147483664"; }, 3000));
  Write(TargetWnd, WindowHandle{0});
  EXPECT_TRUE(PumpUntil([&] { return Text(form().LabelID) == L"ID окна - 0"; }, 3000));
}

TEST_F(MainWindowInProcess, ClientCheckSwitchesTheBarColourAndTheOldClientTimingsBothWays) {
  ASSERT_FALSE(OldClientMode());
  SendMessageW(form().ClientCheck, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(form().ClientCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(Read(HpBarColor), 0xA55500u);
  EXPECT_TRUE(OldClientMode());
  SendMessageW(form().ClientCheck, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(form().ClientCheck, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(Read(HpBarColor), 0xFCB300u);
  EXPECT_FALSE(OldClientMode());
}

// What the fishing thread sees, asked from a thread of its own while the
// window's thread runs its loop.
template <typename T, typename Read>
T ReadOnOtherThread(Read read) {
  std::atomic<bool> done{false};
  T value{};
  std::thread reader([&] {
    value = read();
    done = true;
  });
  PumpUntil([&] { return done.load(); }, 5000);
  reader.join();
  return value;
}

TEST_F(MainWindowInProcess, FishingThreadReadsTheKeyModeAndTheClickPointCaptions) {
  EXPECT_EQ(ReadOnOtherThread<int>(KeyMode), -1);
  SendMessageW(form().CBKeyPost, CB_SETCURSEL, 7, 0);
  EXPECT_EQ(ReadOnOtherThread<int>(KeyMode), 7);
  SendMessageW(form().CBKeyPost, CB_SETCURSEL, 0, 0);
  EXPECT_EQ(ReadOnOtherThread<int>(KeyMode), 0);

  auto shot = ReadOnOtherThread<ClickPointText>([] { return ClickPoint(game::kFishingShot); });
  EXPECT_EQ(shot.x, L"0");
  EXPECT_EQ(shot.y, L"0");
  form().SetLabelCaption(form().XShot, L"-12");
  form().SetLabelCaption(form().YShot, L"1077");
  shot = ReadOnOtherThread<ClickPointText>([] { return ClickPoint(game::kFishingShot); });
  EXPECT_EQ(shot.x, L"-12");
  EXPECT_EQ(shot.y, L"1077");
  EXPECT_EQ(Text(form().XShot), L"-12");
  const auto reeling = ReadOnOtherThread<ClickPointText>([] { return ClickPoint(game::kReeling); });
  EXPECT_EQ(reeling.x, L"0");
  form().SetLabelCaption(form().XShot, L"0");
  form().SetLabelCaption(form().YShot, L"0");
  SendMessageW(form().CBKeyPost, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

LOGFONTW FontOf(HWND control) {
  LOGFONTW lf{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof lf, &lf);
  return lf;
}

TEST_F(MainWindowInProcess, FontsAndStatusBar) {
  const LOGFONTW normal = FontOf(form().ClientCheck);
  EXPECT_EQ(normal.lfHeight, -11);
  EXPECT_EQ(normal.lfWeight, FW_NORMAL);
  std::printf("window font: %ls\n", normal.lfFaceName);
  EXPECT_EQ(FontOf(form().L2Proc).lfWeight, FW_BOLD);
  EXPECT_EQ(FontOf(form().CBKeyPost).lfWeight, FW_NORMAL);

  int parts[3] = {};
  ASSERT_EQ(SendMessageW(form().SB, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(parts)), 2);
  EXPECT_EQ(parts[0], 50);
  EXPECT_EQ(parts[1], -1);
  wchar_t text[128] = {};
  SendMessageW(form().SB, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"Статус:");
  form().SetStatusText(L"Окно выбрано.");
  SendMessageW(form().SB, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"Окно выбрано.");
  form().SetStatusText(L"Не выбрано окно Lineage II");
  SendMessageW(form().SB, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"Не выбрано окно Lineage II");
}

TEST_F(MainWindowInProcess, CtrlAReachesTheCommandOnlyWhileTheMainWindowIsActive) {
  ASSERT_TRUE(MakeForeground(form().Handle));
  SetFocus(form().ServerDelay);
  const int before = ctrlACommands;
  PressCtrlA();
  EXPECT_TRUE(PumpUntil([&] { return ctrlACommands == before + 1; }, 3000));
  // Ctrl+A is a shortcut, never typed into the edit.
  EXPECT_EQ(Text(form().ServerDelay), L"1000");

  // Another program's window active: the keys are its own.
  RecordingWindow other;
  other.Open(L"other", RECT{600, 500, 700, 600}, RGB(10, 20, 30));
  ASSERT_TRUE(MakeForeground(other.hwnd));
  PressCtrlA();
  ASSERT_TRUE(PumpUntil(
      [&] {
        for (const RecordedMessage& m : other.Messages())
          if (m.message == WM_KEYUP && m.wParam == VK_CONTROL) return true;
        return false;
      },
      3000));
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(ctrlACommands, before + 1);
  other.Close();

  ASSERT_TRUE(MakeForeground(form().Handle));
  PressCtrlA();
  EXPECT_TRUE(PumpUntil([&] { return ctrlACommands == before + 2; }, 3000));
}

TEST_F(MainWindowInProcess, MinimisingTheProgramTakesTheMainWindowAlongAndBack) {
  ASSERT_TRUE(IsWindowVisible(form().Handle));
  MinimizeApplication();
  EXPECT_TRUE(PumpUntil(
      [&] { return IsIconic(ApplicationWindow) && !IsWindowVisible(form().Handle); }, 3000));
  RestoreApplication();
  EXPECT_TRUE(PumpUntil(
      [&] { return !IsIconic(ApplicationWindow) && IsWindowVisible(form().Handle); }, 3000));
}

TEST_F(MainWindowInProcess, ClosingEndsTheLoopWhileTheWindowStillExists) {
  quitSeen = false;
  PostMessageW(form().Handle, WM_CLOSE, 0, 0);
  EXPECT_TRUE(PumpUntil([] { return quitSeen; }, 3000));
  EXPECT_EQ(quitCode, 0u);
  EXPECT_TRUE(IsWindow(form().Handle));
  EXPECT_TRUE(IsWindow(form().CBKeyPost));
}

// Last: the window goes. A thread reading the live settings the whole time, as
// the fishing thread does mid-pass, never reaches a destroyed control and reads
// the "no window" values once the window is gone.
TEST_F(MainWindowInProcess, WindowDestroyedWhileAnotherThreadReadsTheSettings) {
  SendMessageW(form().CBKeyPost, CB_SETCURSEL, 3, 0);
  SendMessageW(form().ClientCheck, BM_CLICK, 0, 0);
  form().SetLabelCaption(form().XFishing, L"5");
  std::atomic<bool> stop{false};
  std::atomic<bool> gone{false};
  std::atomic<int> reads{0};
  std::atomic<int> staleAfterGone{0};
  std::thread reader([&] {
    while (!stop) {
      const bool wasGone = gone;
      const int mode = KeyMode();
      const bool old = OldClientMode();
      const ClickPointText p = ClickPoint(game::kFishing);
      if (wasGone && (mode != -1 || old || p.x != L"0" || p.y != L"0")) ++staleAfterGone;
      if (!wasGone && mode != 3 && mode != -1) ++staleAfterGone;
      ++reads;
    }
  });
  PumpUntil([&] { return reads > 50; }, 3000);
  HWND combo = form().CBKeyPost;
  DestroyWindow(form().Handle);
  EXPECT_FALSE(IsWindow(combo));
  gone = true;
  const int at = reads;
  PumpUntil([&] { return reads > at + 50; }, 3000);
  stop = true;
  reader.join();
  EXPECT_GT(reads, at + 50);
  EXPECT_EQ(staleAfterGone, 0);
  EXPECT_EQ(KeyMode(), -1);
  EXPECT_FALSE(OldClientMode());
}

}  // namespace
