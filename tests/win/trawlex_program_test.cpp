// The real Trawlex.exe driven from outside, as a user and the system meet it:
// one copy per session, the window and its controls at start, and what typing
// into the edit and the combo boxes does.
#include "support/trawlex_program.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/wait_until.h"
#include "ui/control_ids.h"

namespace {

BOOL CALLBACK CountMainWindow(HWND hwnd, LPARAM data) {
  if (ClassOf(hwnd) == L"TTrawlex") ++*reinterpret_cast<int*>(data);
  return TRUE;
}

int AllMainWindows() {
  int n = 0;
  EnumWindows(CountMainWindow, reinterpret_cast<LPARAM>(&n));
  return n;
}

TEST(TrawlexSingleInstance, SecondCopyEndsSilentlyAndALaterCopyRunsNormally) {
  TrawlexProgram first;
  ASSERT_TRUE(first.Start());

  ChildProcess second;
  ASSERT_TRUE(second.Start(TestProgramDirectory() + L"Trawlex.exe", L""));
  int secondWindows = 0;
  WaitUntil(
      [&] {
        secondWindows += CountMainWindows(second.pid);
        return WaitForSingleObject(second.process, 0) == WAIT_OBJECT_0;
      },
      15000);
  EXPECT_EQ(second.WaitForExit(0), 0);
  EXPECT_EQ(secondWindows, 0);
  EXPECT_EQ(AllMainWindows(), 1);
  // The first copy runs on, its window as it was.
  EXPECT_EQ(WaitForSingleObject(first.process.process, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(IsWindowVisible(first.window));

  // Closing the window ends the program with exit code 0.
  EXPECT_EQ(first.Close(), 0);
  TrawlexProgram later;
  ASSERT_TRUE(later.Start());
  EXPECT_EQ(later.Close(), 0);
}

class TrawlexWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    program = new TrawlexProgram;
    ASSERT_TRUE(program->process.Start(TestProgramDirectory() + L"Trawlex.exe", L""));
    // The ID label is asked for its text as soon as it exists, while the window
    // may still be building: the question waits, and is answered before any
    // timer tick that falls due after it was asked.
    DWORD noWindowAt = GetTickCount();
    HWND label = nullptr;
    WaitUntil(
        [&] {
          const DWORD lookAt = GetTickCount();
          program->window = FindMainWindow(program->process.pid);
          if (!program->window) noWindowAt = lookAt;
          label = program->window ? program->Control(control_id::LabelID) : nullptr;
          return label != nullptr;
        },
        20000);
    ASSERT_NE(label, nullptr);
    firstLabelAskedAfterMs = GetTickCount() - noWindowAt;
    firstLabel = WindowText(label);
    ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(program->window) != FALSE; }, 20000));
    const DWORD shownAt = GetTickCount();
    if (WaitUntil([&] { return WindowText(label) == L"ID окна - 0"; }, 5000))
      timerTextAfterMs = static_cast<long>(GetTickCount() - shownAt);
  }
  static void TearDownTestSuite() {
    EXPECT_EQ(program->Close(), 0);
    delete program;
  }
  static TrawlexProgram* program;
  static std::wstring firstLabel;
  static DWORD firstLabelAskedAfterMs;
  // From the window's first showing to the timer's text, or -1 when it never came.
  static long timerTextAfterMs;
};
TrawlexProgram* TrawlexWindow::program = nullptr;
std::wstring TrawlexWindow::firstLabel;
DWORD TrawlexWindow::firstLabelAskedAfterMs = 0;
long TrawlexWindow::timerTextAfterMs = -1;

TEST_F(TrawlexWindow, FixedStayOnTopToolWindowCentredOnTheDesktop) {
  HWND w = program->window;
  EXPECT_EQ(WindowText(w), L"Trawlex v.1.3 https://trawlex.example.org");
  const LONG style = GetWindowLongW(w, GWL_STYLE);
  const LONG exStyle = GetWindowLongW(w, GWL_EXSTYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_EQ(GetMenu(w), nullptr);  // the Ctrl+A item is invisible: no menu bar

  RECT client{};
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 432);
  EXPECT_EQ(client.bottom, 300);
  RECT outer{}, work{};
  GetWindowRect(w, &outer);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR(outer.left - work.left, (work.right - outer.right), 1);
  EXPECT_NEAR(outer.top - work.top, (work.bottom - outer.bottom), 1);

  // Owned by the program's application window, which stands on the taskbar.
  HWND app = GetWindow(w, GW_OWNER);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(WindowText(app), L"Trawlex v.1.0");
  EXPECT_TRUE(IsWindowVisible(app));
  EXPECT_EQ(GetWindow(app, GW_OWNER), nullptr);
  EXPECT_FALSE(GetWindowLongW(app, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
}

// The version, the manifest and the icon the program carries.
TEST(TrawlexResources, VersionManifestAndIcon) {
  const std::wstring exe = TestProgramDirectory() + L"Trawlex.exe";
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010003u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010003u);
  for (const wchar_t* name : {L"\\StringFileInfo\\041904B0\\FileVersion",
                              L"\\StringFileInfo\\041904B0\\ProductVersion"}) {
    wchar_t* text = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), name, reinterpret_cast<void**>(&text), &length))
        << name;
    EXPECT_STREQ(text, L"1.3") << name;
  }

  HMODULE image = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(image, nullptr);
  HRSRC manifest = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(manifest, nullptr);
  const std::string text(static_cast<const char*>(LockResource(LoadResource(image, manifest))),
                         SizeofResource(image, manifest));
  for (const char* part : {"level=\"asInvoker\"", "Microsoft.Windows.Common-Controls",
                           "version=\"6.0.0.0\"", "PerMonitorV2", "true/pm"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_NE(FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)),
            nullptr);  // RT_GROUP_ICON
  FreeLibrary(image);
}

struct ExpectedControl {
  int id;
  const wchar_t* windowClass;
  int x, y, width, height;  // width 0: a label sized to its caption
  const wchar_t* text;
};

// Places at 96 DPI; the cells of the group box lie at 239 + x, 8 + y.
const ExpectedControl kControls[] = {
    {control_id::ClientCheck, L"Button", 8, 8, 121, 17, L"Клиенты С4\\С5\\С6"},
    {control_id::CBNotWindow, L"Button", 8, 32, 153, 17, L"Не искать окно Lineage II"},
    {control_id::LNameForL2, L"Static", 8, 56, 0, 0, L"Название окна Lineage II:"},
    {control_id::NameForL2, L"Edit", 8, 72, 225, 21, L"Lineage II"},
    {control_id::LL2Process, L"Static", 8, 96, 0, 0, L"Процессы Lineage II:"},
    {control_id::L2Proc, L"ComboBox", 8, 112, 225, 21, L""},
    {control_id::Label1, L"Static", 8, 144, 0, 0, L"Тип нажатия клавиши:"},
    {control_id::CBKeyPost, L"ComboBox", 8, 160, 225, 21, L"XP,Vista,7 Все версии №1"},
    {control_id::Label2, L"Static", 8, 184, 0, 0, L"(4 тип работает только в активном окне!)"},
    {control_id::LServerDelay, L"Static", 8, 208, 0, 0, L"Пауза при поиске цвета"},
    {control_id::ServerDelay, L"Edit", 8, 224, 225, 21, L"1000"},
    {control_id::BStart, L"Button", 239, 222, 185, 25, L"Старт"},
    {control_id::GroupBox1, L"Button", 239, 8, 185, 194, L"Настройки эмуляции мыши:"},
    {control_id::SB, L"msctls_statusbar32", 0, 281, 432, 19, nullptr},
    {control_id::JvImage1, L"Static", 239 + 16, 8 + 23, 34, 34, L""},
    {control_id::JvImage12, L"Static", 239 + 88, 8 + 23, 34, 34, L""},
    {control_id::JvImage7, L"Static", 239 + 16, 8 + 101, 34, 34, L""},
    {control_id::JvImage10, L"Static", 239 + 88, 8 + 101, 34, 34, L""},
    {control_id::CB0, L"Button", 239 + 56, 8 + 23, 17, 17, L""},
    {control_id::CB1, L"Button", 239 + 128, 8 + 23, 17, 17, L""},
    {control_id::CB2, L"Button", 239 + 56, 8 + 101, 17, 17, L""},
    {control_id::CB3, L"Button", 239 + 128, 8 + 101, 17, 17, L""},
    {control_id::LXFishing, L"Static", 239 + 15, 8 + 63, 0, 0, L"X:"},
    {control_id::XFishing, L"Static", 239 + 31, 8 + 63, 0, 0, L"0"},
    {control_id::LYFishing, L"Static", 239 + 15, 8 + 79, 0, 0, L"Y:"},
    {control_id::YFishing, L"Static", 239 + 31, 8 + 82, 0, 0, L"0"},
    {control_id::LXReeling, L"Static", 239 + 87, 8 + 63, 0, 0, L"X:"},
    {control_id::XReeling, L"Static", 239 + 103, 8 + 63, 0, 0, L"0"},
    {control_id::LYReeling, L"Static", 239 + 87, 8 + 82, 0, 0, L"Y:"},
    {control_id::YReeling, L"Static", 239 + 103, 8 + 82, 0, 0, L"0"},
    {control_id::LXPumping, L"Static", 239 + 15, 8 + 141, 0, 0, L"X:"},
    {control_id::XPumping, L"Static", 239 + 31, 8 + 141, 0, 0, L"0"},
    {control_id::LYPumping, L"Static", 239 + 15, 8 + 160, 0, 0, L"Y:"},
    {control_id::YPumping, L"Static", 239 + 31, 8 + 160, 0, 0, L"0"},
    {control_id::LXShot, L"Static", 239 + 88, 8 + 141, 0, 0, L"X:"},
    {control_id::XShot, L"Static", 239 + 107, 8 + 141, 0, 0, L"0"},
    {control_id::LYShot, L"Static", 239 + 88, 8 + 160, 0, 0, L"Y:"},
    {control_id::YShot, L"Static", 239 + 107, 8 + 160, 0, 0, L"0"},
};

TEST_F(TrawlexWindow, EveryControlInItsPlaceWithItsStartTextAndState) {
  for (const ExpectedControl& c : kControls) {
    SCOPED_TRACE(testing::Message() << "control " << c.id);
    HWND h = program->Control(c.id);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(ClassOf(h), c.windowClass);
    EXPECT_TRUE(IsWindowVisible(h));
    const RECT r = program->Place(c.id);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.top, c.y);
    if (c.width) {
      EXPECT_EQ(r.right - r.left, c.width);
      EXPECT_EQ(r.bottom - r.top, c.height);
    } else {
      EXPECT_GT(r.right - r.left, 0);
    }
    if (c.text) {
      EXPECT_EQ(WindowText(h), c.text);
    }
  }
  for (int box : {control_id::ClientCheck, control_id::CBNotWindow, control_id::CB0,
                  control_id::CB1, control_id::CB2, control_id::CB3}) {
    EXPECT_EQ(SendMessageW(program->Control(box), BM_GETCHECK, 0, 0), BST_UNCHECKED) << box;
  }
  EXPECT_EQ(SendMessageW(program->Control(control_id::NameForL2), EM_GETLIMITTEXT, 0, 0), 254);
  EXPECT_GT(SendMessageW(program->Control(control_id::ServerDelay), EM_GETLIMITTEXT, 0, 0), 0x7FFF);
  EXPECT_EQ(SendMessageW(program->Control(control_id::L2Proc), CB_GETCOUNT, 0, 0), 0);
}

TEST_F(TrawlexWindow, KeyModeBoxListsTheNineModesWithNoneSelected) {
  const std::wstring expected[] = {L"XP,Vista,7 Все версии №1",
                                   L"XP,Vista,7 Все версии №2",
                                   L"XP,Vista,7 Все версии №3",
                                   L"XP,Vista,7 Все версии №4",
                                   L"XP,Vista,7 \u0445"
                                   L"86 Версия №5",
                                   L"XP,Vista,7 \u0445"
                                   L"64 Версия №6",
                                   L"XP,Vista,7 \u0078"
                                   L"64 Версия №7",
                                   L"XP,Vista,7 Все версии №8",
                                   L"Эмулятор мыши"};
  HWND combo = program->Control(control_id::CBKeyPost);
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 9);
  for (int i = 0; i < 9; ++i) {
    wchar_t text[128] = {};
    ASSERT_LT(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0), 128);
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::wstring(text), expected[i]) << i;
    // Key mode k ends in the numero sign, U+2116, and k + 1, whatever the
    // source's encoding made of the literals above.
    if (i == 8) continue;  // the mouse emulator has no number
    const std::wstring number = L"\u2116" + std::to_wstring(i + 1);
    const std::wstring entry = text;
    EXPECT_EQ(entry.substr(entry.size() - (std::min)(entry.size(), number.size())), number) << i;
  }
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(WindowText(combo), expected[0]);
  HWND field = GetWindow(combo, GW_CHILD);
  EXPECT_EQ(ClassOf(field), L"Edit");
  EXPECT_TRUE(GetWindowLongW(field, GWL_STYLE) & ES_READONLY);
}

TEST_F(TrawlexWindow, TabOrderAndTheStatusBar) {
  const std::vector<int> expected = {
      control_id::BStart,      control_id::CBKeyPost, control_id::ClientCheck,
      control_id::CBNotWindow, control_id::NameForL2, control_id::L2Proc,
      control_id::ServerDelay, control_id::CB0,       control_id::CB1,
      control_id::CB2,         control_id::CB3};
  std::vector<int> order;
  for (HWND h = GetWindow(program->window, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP) order.push_back(GetDlgCtrlID(h));
  }
  EXPECT_EQ(order, expected);
  // The bar's own text is its first panel's.
  EXPECT_EQ(WindowText(program->Control(control_id::SB)), L"Статус:");
}

TEST_F(TrawlexWindow, WindowIdLabelTurnsToTheTimerTextWithinHalfASecond) {
  // The timer is set after the window exists, so no tick falls due before half
  // a second after the last look that found no window: a label asked before
  // then answers with the resource's text.
  std::printf("first label asked %lu ms after the last look without a window\n",
              static_cast<unsigned long>(firstLabelAskedAfterMs));
  if (firstLabelAskedAfterMs < 480) {
    EXPECT_EQ(firstLabel, L"ID Окна - ");
  } else {
    std::printf("asked too late to tell the first label\n");
  }
  // The timer runs by the time the window shows: its first tick comes half a
  // second later, here allowed a second more for a busy machine.
  std::printf("timer text %ld ms after the window showed\n", timerTextAfterMs);
  EXPECT_GE(timerTextAfterMs, 0) << "the label never turned to the timer text";
  EXPECT_LE(timerTextAfterMs, 1500);
}

// Real input, as the user types it.
void Key(WORD vk) {
  keybd_event(static_cast<BYTE>(vk), 0, 0, 0);
  keybd_event(static_cast<BYTE>(vk), 0, KEYEVENTF_KEYUP, 0);
}

void AltKey(WORD vk) {
  keybd_event(VK_MENU, 0, 0, 0);
  Key(vk);
  keybd_event(VK_MENU, 0, KEYEVENTF_KEYUP, 0);
}

void ClickAt(POINT p) {
  SetCursorPos(p.x, p.y);
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

class TrawlexTyping : public TrawlexWindow {
 protected:
  void SetUp() override { ASSERT_TRUE(BringToFront(program->window)); }
  // Clicks a control near its left end (the text part of a combo box), and
  // waits until it or its text field has the focus. A click that brought no focus
  // within two seconds is made again: on a slow machine a click can be lost
  // (seen under an emulated CPU), and keys typed on would go to whatever has the
  // focus, Start among them. Without the focus the test goes no further.
  void Focus(int id, int fromLeft) {
    HWND control = program->Control(id);
    RECT r{};
    GetWindowRect(control, &r);
    const POINT at{r.left + fromLeft, (r.top + r.bottom) / 2};
    ClickAt(at);
    DWORD clickedAt = GetTickCount();
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(WaitUntil(
        [&] {
          GetGUIThreadInfo(GetWindowThreadProcessId(program->window, nullptr), &info);
          if (info.hwndFocus == control || GetParent(info.hwndFocus) == control) return true;
          if (GetTickCount() - clickedAt >= 2000) {
            std::printf("no focus on control %d 2 s after a click: clicking again\n", id);
            ClickAt(at);
            clickedAt = GetTickCount();
          }
          return false;
        },
        5000))
        << "focus on control " << id << Describe(at, info);
  }
  // What stood in the way of a click at p.
  static std::string Describe(POINT p, const GUITHREADINFO& info) {
    auto name = [](HWND w) {
      return w ? testing::PrintToString(ClassOf(w)) + "#" + std::to_string(GetDlgCtrlID(w))
               : std::string("none");
    };
    POINT cursor{};
    GetCursorPos(&cursor);
    return "\n  clicked at " + std::to_string(p.x) + "," + std::to_string(p.y) +
           ", cursor now at " + std::to_string(cursor.x) + "," + std::to_string(cursor.y) +
           "; window there " + name(WindowFromPoint(p)) + "; foreground " +
           name(GetForegroundWindow()) + "; the program's active " + name(info.hwndActive) +
           ", focus " + name(info.hwndFocus) + ", capture " + name(info.hwndCapture) + ", flags " +
           std::to_string(info.flags);
  }
  // Types a digit at the end of the pause edit and waits for it: every key typed
  // before has been handled by then.
  void Settle() {
    HWND pause = program->Control(control_id::ServerDelay);
    const std::wstring before = WindowText(pause);
    ASSERT_NO_FATAL_FAILURE(Focus(control_id::ServerDelay, 200));
    Key(VK_END);
    Key('7');
    ASSERT_TRUE(WaitUntil([&] { return WindowText(pause) == before + L"7"; }, 5000));
    Key(VK_BACK);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(pause) == before; }, 5000));
  }
};

TEST_F(TrawlexTyping, PauseEditTakesDigitsAndBackspaceOnly) {
  HWND pause = program->Control(control_id::ServerDelay);
  ASSERT_EQ(WindowText(pause), L"1000");
  ASSERT_NO_FATAL_FAILURE(Focus(control_id::ServerDelay, 200));
  Key(VK_END);
  for (WORD vk : {WORD('A'), WORD('Z'), WORD(VK_OEM_MINUS), WORD(VK_SUBTRACT), WORD(VK_SPACE),
                  WORD(VK_OEM_PERIOD), WORD(VK_DECIMAL)})
    Key(vk);
  Key('5');
  EXPECT_TRUE(WaitUntil([&] { return WindowText(pause) == L"10005"; }, 5000))
      << testing::PrintToString(WindowText(pause));
  Key(VK_BACK);
  Key(VK_BACK);
  EXPECT_TRUE(WaitUntil([&] { return WindowText(pause) == L"100"; }, 5000))
      << testing::PrintToString(WindowText(pause));
  Key('0');
  EXPECT_TRUE(WaitUntil([&] { return WindowText(pause) == L"1000"; }, 5000));
}

TEST_F(TrawlexTyping, CombosIgnoreTypingAndArrowsLeaveTheWindowListAlone) {
  HWND keyMode = program->Control(control_id::CBKeyPost);
  HWND list = program->Control(control_id::L2Proc);
  const std::wstring keyModeText = WindowText(keyMode);
  // Entries as a refill would make them.
  for (const wchar_t* title : {L"Lineage II one", L"Lineage II two", L"Lineage II three"})
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
  SendMessageW(list, CB_SETCURSEL, 1, 0);
  ASSERT_EQ(WindowText(list), L"Lineage II two");

  ASSERT_NO_FATAL_FAILURE(Focus(control_id::CBKeyPost, 30));
  for (WORD vk : {WORD('A'), WORD('1'), WORD(VK_SPACE), WORD(VK_BACK), WORD(VK_OEM_MINUS)}) Key(vk);
  ASSERT_NO_FATAL_FAILURE(Focus(control_id::L2Proc, 30));
  for (WORD vk :
       {WORD(VK_DOWN), WORD(VK_DOWN), WORD(VK_UP), WORD(VK_UP), WORD(VK_UP), WORD(VK_HOME),
        WORD(VK_END), WORD('L'), WORD('1'), WORD(VK_BACK), WORD(VK_DELETE), WORD(VK_F4)})
    Key(vk);
  // System keys: Alt+Down and Alt+Up would open the list, as F4 would.
  AltKey(VK_DOWN);
  AltKey(VK_UP);
  ASSERT_NO_FATAL_FAILURE(Settle());

  EXPECT_EQ(WindowText(keyMode), keyModeText);
  EXPECT_EQ(SendMessageW(keyMode, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(WindowText(list), L"Lineage II two");
  EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 1);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
}

}  // namespace
