// The main window built inside the test program, so that what the window keeps
// to itself can be checked: the shared state it writes, the live settings the
// fishing thread reads, its fonts and status bar, the Ctrl+A command, and the
// window going away while another thread reads its settings.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <string>

#include "core/game_contract.h"
#include "core/live_settings.h"
#include "core/shared_state.h"
#include "support/recording_window.h"
#include "support/test_thread.h"
#include "ui/application_window.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"
#include "ui/message_loop.h"
#include "ui/window_globals.h"

namespace {

std::wstring labelAtCreation;
std::atomic<int> ctrlACommands{0};
std::atomic<int> timerTicks{0};
// Posted after messages to the window: once it arrives, they have been handled.
constexpr UINT kSentinel = WM_APP + 40;
std::atomic<int> sentinels{0};
// The quit message the loop met, as the program's loop would end on it.
bool quitSeen = false;
WPARAM quitCode = 0;
WNDPROC originalProc = nullptr;

// Counts the Ctrl+A command on its way to the window's own procedure.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && LOWORD(wParam) == control_id::CtrlA1 && HIWORD(wParam) == 1)
    ++ctrlACommands;
  if (msg == WM_TIMER) ++timerTicks;
  if (msg == kSentinel) ++sentinels;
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

// A key pressed and released, with a modifier held around it when one is given.
void Press(BYTE vk, BYTE modifier = 0) {
  if (modifier) keybd_event(modifier, 0, 0, 0);
  keybd_event(vk, 0, 0, 0);
  keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
  if (modifier) keybd_event(modifier, 0, KEYEVENTF_KEYUP, 0);
}

void PressCtrlA() { Press('A', VK_CONTROL); }

// Handles every message posted to the main window before now.
bool Drain() {
  const int at = sentinels;
  PostMessageW(MainWindow->Handle, kSentinel, 0, 0);
  return PumpUntil([&] { return sentinels > at; }, 3000);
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
  TestThread reader([&] {
    value = read();
    done = true;
  });
  PumpUntil([&] { return done.load(); }, 5000);
  reader.Join();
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

LRESULT CALLBACK CountSetText(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR counter) {
  if (msg == WM_SETTEXT) ++*reinterpret_cast<std::atomic<int>*>(counter);
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

TEST_F(MainWindowInProcess, TimerSetsTheIdLabelOnlyWhenItsTextChanges) {
  std::atomic<int> sets{0};
  ASSERT_TRUE(
      SetWindowSubclass(form().LabelID, CountSetText, 1, reinterpret_cast<DWORD_PTR>(&sets)));
  Write(TargetWnd, WindowHandle{0x1234u});
  ASSERT_TRUE(PumpUntil([&] { return Text(form().LabelID) == L"ID окна - 4660"; }, 3000));
  const int setsBefore = sets;
  const int ticks = timerTicks;
  ASSERT_TRUE(PumpUntil([&] { return timerTicks >= ticks + 3; }, 5000));
  EXPECT_EQ(sets, setsBefore) << "the label was set again with the same text";
  Write(TargetWnd, WindowHandle{0});
  EXPECT_TRUE(PumpUntil([&] { return Text(form().LabelID) == L"ID окна - 0"; }, 3000));
  EXPECT_EQ(sets, setsBefore + 1);
  RemoveWindowSubclass(form().LabelID, CountSetText, 1);
}

// How far the label's text reaches when drawn in the label's font: the right end
// of its ink on a white strip.
int DrawnWidth(HWND label) {
  const std::wstring text = Text(label);
  constexpr int kWidth = 600, kHeight = 40;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP strip = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(dc, strip);
  HGDIOBJ oldFont =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
  RECT r{0, 0, kWidth, kHeight};
  DrawTextW(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  GdiFlush();
  int right = 0;
  const auto* pixels = static_cast<const DWORD*>(bits);
  for (int i = 0; i < kWidth * kHeight; ++i)
    if ((pixels[i] & 0xFFFFFF) != 0xFFFFFF) right = (std::max)(right, i % kWidth + 1);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(strip);
  DeleteDC(dc);
  return right;
}

TEST_F(MainWindowInProcess, ValueLabelsAreAsWideAsTheirTextDraws) {
  // Ctrl+A at (1234, 567), or as near as the screen reaches, with every cell ticked.
  const POINT at{(std::min)(1234, GetSystemMetrics(SM_CXSCREEN) - 1),
                 (std::min)(567, GetSystemMetrics(SM_CYSCREEN) - 1)};
  const HWND boxes[] = {form().CB0, form().CB1, form().CB2, form().CB3};
  for (HWND box : boxes) SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
  ASSERT_TRUE(MakeForeground(form().Handle));
  SetCursorPos(at.x, at.y);
  PressCtrlA();
  ASSERT_TRUE(PumpUntil([&] { return Text(form().YShot) == std::to_wstring(at.y); }, 3000));
  // The longest window ID there is.
  Write(TargetWnd, WindowHandle{0xFFFFFFFFu});
  ASSERT_TRUE(PumpUntil([&] { return Text(form().LabelID) == L"ID окна - 4294967295"; }, 3000));

  for (HWND label :
       {form().XFishing, form().YFishing, form().XReeling, form().YReeling, form().XPumping,
        form().YPumping, form().XShot, form().YShot, form().LabelID}) {
    RECT r{};
    GetClientRect(label, &r);
    EXPECT_GE(r.right, DrawnWidth(label)) << testing::PrintToString(Text(label));
  }

  for (HWND box : boxes) SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
  for (HWND label : {form().XFishing, form().YFishing, form().XReeling, form().YReeling,
                     form().XPumping, form().YPumping, form().XShot, form().YShot})
    form().SetLabelCaption(label, L"0");
  Write(TargetWnd, WindowHandle{0});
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

bool Received(RecordingWindow& window, UINT message, WPARAM key) {
  for (const RecordedMessage& m : window.Messages())
    if (m.message == message && m.wParam == key) return true;
  return false;
}

TEST_F(MainWindowInProcess, CtrlAReachesTheCommandOnlyWhileTheMainWindowIsActive) {
  ASSERT_TRUE(MakeForeground(form().Handle));
  SetFocus(form().ServerDelay);
  const int before = ctrlACommands;
  PressCtrlA();
  EXPECT_TRUE(PumpUntil([&] { return ctrlACommands == before + 1; }, 3000));
  // Ctrl+A is a shortcut, never typed into the edit.
  EXPECT_EQ(Text(form().ServerDelay), L"1000");

  // Another window active, on a thread of its own: the keys are its own.
  RecordingWindow other;
  other.Open(L"other", RECT{600, 500, 700, 600}, RGB(10, 20, 30));
  ASSERT_TRUE(MakeForeground(other.hwnd));
  PressCtrlA();
  ASSERT_TRUE(PumpUntil([&] { return Received(other, WM_KEYUP, VK_CONTROL); }, 3000));
  EXPECT_TRUE(Received(other, WM_KEYDOWN, 'A'));
  // An A that still reaches the main window's edit with Ctrl down, as another
  // program may post it, is no shortcut while the window is not the active one.
  BYTE keys[256] = {};
  ASSERT_TRUE(GetKeyboardState(keys));
  keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
  ASSERT_TRUE(SetKeyboardState(keys));
  PostMessageW(form().ServerDelay, WM_KEYDOWN, 'A', 1);
  PostMessageW(form().ServerDelay, WM_KEYUP, 'A', 0xC0000001);
  ASSERT_TRUE(Drain());
  keys[VK_CONTROL] = keys[VK_LCONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(ctrlACommands, before + 1);

  // The taskbar button activates the application window, which hands activation
  // on to the main window: Ctrl+A works there again.
  SetForegroundWindow(ApplicationWindow);
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == form().Handle; }, 3000))
      << "active: " << GetActiveWindow();
  PressCtrlA();
  EXPECT_TRUE(PumpUntil([&] { return ctrlACommands == before + 2; }, 3000));
  other.Close();
}

// The focused control; for a combo box's text field, the combo box.
HWND FocusedControl() {
  HWND focus = GetFocus();
  HWND parent = GetParent(focus);
  return parent && parent != MainWindow->Handle ? parent : focus;
}

TEST_F(MainWindowInProcess, TabAndShiftTabWalkTheControlsInTabOrder) {
  const HWND order[] = {form().BStart,    form().CBKeyPost, form().ClientCheck, form().CBNotWindow,
                        form().NameForL2, form().L2Proc,    form().ServerDelay, form().CB0,
                        form().CB1,       form().CB2,       form().CB3};
  const int n = static_cast<int>(std::size(order));
  ASSERT_TRUE(MakeForeground(form().Handle));
  SetFocus(form().BStart);
  // Forward once round, back to Start, then backward once round.
  for (int step = 1; step <= 2 * n; ++step) {
    const bool forward = step <= n;
    const int at = forward ? step % n : (2 * n - step) % n;
    Press(VK_TAB, forward ? 0 : VK_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return FocusedControl() == order[at]; }, 3000))
        << (forward ? "Tab" : "Shift+Tab") << " to control " << GetDlgCtrlID(order[at])
        << ", focus on " << GetDlgCtrlID(FocusedControl());
  }
  EXPECT_EQ(Text(form().ServerDelay), L"1000");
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
  TestThread reader([&] {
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
  reader.Join();
  EXPECT_GT(reads, at + 50);
  EXPECT_EQ(staleAfterGone, 0);
  EXPECT_EQ(KeyMode(), -1);
  EXPECT_FALSE(OldClientMode());
}

}  // namespace
