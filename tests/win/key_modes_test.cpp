// Key modes 3, 4, 7 and 8 reach a real window with exactly the messages they mean.
#include <gtest/gtest.h>
#include <windowsx.h>

#include <cstdint>
#include <string>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fishing/direct_post_input.h"
#include "fishing/game_input.h"
#include "platform/window_handle_win.h"
#include "support/game_window_test.h"
#include "support/test_live_settings.h"
#include "support/wait_until.h"

// Found by argument-dependent lookup only outside the unnamed namespace.
inline bool operator==(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& out, POINT p) { return out << p.x << "," << p.y; }

namespace {

constexpr GameKey kSkills[] = {game::kFishing, game::kReeling, game::kPumping, game::kFishingShot};

using KeyModesAtWindow = GameWindowTest;

// Each skill as WM_KEYDOWN then WM_KEYUP with the key; lParam checked when asked.
void ExpectKeyPairs(const std::vector<RecordedMessage>& got, bool lParamZero) {
  ASSERT_EQ(got.size(), 8u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(got[2 * i].message, static_cast<UINT>(WM_KEYDOWN)) << i;
    EXPECT_EQ(got[2 * i + 1].message, static_cast<UINT>(WM_KEYUP)) << i;
    for (int j : {2 * i, 2 * i + 1}) {
      EXPECT_EQ(got[j].wParam, kSkills[i]) << j;
      if (lParamZero) {
        EXPECT_EQ(got[j].lParam, 0) << j;
      }
    }
  }
}

TEST_F(KeyModesAtWindow, Mode3_KeysReachTheForegroundWindowThroughTheInputStream) {
  SetForegroundWindow(window.hwnd);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window.hwnd; }, 5000));
  Write(KeybdSequence, std::int32_t{0});
  test_settings::SetKeyMode(3);
  for (GameKey key : kSkills) SendGameKey(key);
  // The system makes lParam from its own keyboard state; key and order are ours.
  ExpectKeyPairs(KeyMessages(8), false);
  EXPECT_EQ(Read(KeybdSequence), 4);
}

// Mode 4's direct call exists only for 32-bit code on 32-bit Windows XP; every
// build that runs here, the 64-bit one included, posts as mode 1 instead.
TEST_F(KeyModesAtWindow, Mode4_OnThisSystemPostsAsMode1) {
  const platform::SystemInfo system = platform::QuerySystemInfo();
  EXPECT_EQ(system.is32BitProcess, sizeof(void*) == 4);
  BOOL wow64 = FALSE;
  ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
  EXPECT_EQ(system.underWow64, wow64 != FALSE);
  // The true version is the kernel's, as the shared user page holds it.
  const auto* shared = reinterpret_cast<const volatile std::uint8_t*>(0x7FFE0000);
  EXPECT_EQ(system.trueVersion.major, *reinterpret_cast<const volatile ULONG*>(shared + 0x26C));
  EXPECT_EQ(system.trueVersion.minor, *reinterpret_cast<const volatile ULONG*>(shared + 0x270));
  EXPECT_GE(system.trueVersion.major, 5u);
  EXPECT_GT(system.trueVersion.build, 0u);
  EXPECT_LT(system.trueVersion.build, 0x10000u);  // the free/checked nibble is masked off
  ASSERT_FALSE(DirectPostIsSafe(system))
      << system.trueVersion.major << "." << system.trueVersion.minor << "."
      << system.trueVersion.build;

  test_settings::SetKeyMode(4);
  for (GameKey key : kSkills) SendGameKey(key);
  ExpectKeyPairs(KeyMessages(8), true);
}

TEST_F(KeyModesAtWindow, Mode7_DigitKeysArriveAsDownCharUp) {
  test_settings::SetKeyMode(7);
  SendGameKey(0x75);  // not a skill: nothing
  for (GameKey key : kSkills) SendGameKey(key);
  const auto got = KeyMessages(12);
  ASSERT_EQ(got.size(), 12u);
  for (int i = 0; i < 4; ++i) {
    const wchar_t digit = static_cast<wchar_t>(L'1' + i);
    const DWORD scan = OemKeyScan(digit);
    ASSERT_EQ(HIWORD(scan), 0) << "this keyboard layout needs a modifier for " << i + 1;
    const LPARAM lParam = static_cast<LPARAM>(0xFF000001u | ((scan & 0xFF) << 16));
    const UINT order[] = {WM_KEYDOWN, WM_CHAR, WM_KEYUP};
    for (int j = 0; j < 3; ++j) {
      const RecordedMessage& m = got[3 * i + j];
      EXPECT_EQ(m.message, order[j]) << i << "," << j;
      EXPECT_EQ(m.wParam, static_cast<WPARAM>(digit)) << i << "," << j;
      EXPECT_EQ(m.lParam, lParam) << std::hex << m.lParam;
    }
  }
}

// Where the click of one mode-8 key landed, in screen pixels; (-1, -1) for none.
POINT ClickLanding(RecordingWindow& window, GameKey key) {
  window.Clear();
  SendGameKey(key);
  const auto got = WaitForMessages(window, {WM_LBUTTONDOWN, WM_LBUTTONUP}, 2);
  if (got.size() < 2) return POINT{-1, -1};
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(got[1].message, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(got[0].lParam, got[1].lParam) << "the button went up elsewhere";
  // Client coordinates: the window's top-left corner is its origin.
  return {GET_X_LPARAM(got[0].lParam) + kGameWindowRect.left,
          GET_Y_LPARAM(got[0].lParam) + kGameWindowRect.top};
}

POINT CursorNow() {
  POINT now{};
  GetCursorPos(&now);
  return now;
}

// Every click lands at its point at once, round after round: the cursor comes
// from another point each time, so a click placed before the cursor's move took
// effect would land at the previous skill's point.
TEST_F(KeyModesAtWindow, Mode8_EachSkillClicksAtItsCapturedPoint) {
  const POINT points[] = {{320, 310}, {540, 320}, {330, 450}, {500, 400}};
  for (int i = 0; i < 4; ++i)
    test_settings::SetClickPoint(kSkills[i], std::to_wstring(points[i].x),
                                 std::to_wstring(points[i].y), FromHwnd(window.hwnd));
  // The mouse emulator clicks only while the game is the window in front.
  SetForegroundWindow(window.hwnd);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window.hwnd; }, 5000));
  test_settings::SetKeyMode(8);
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 4; ++i) {
      ASSERT_EQ(ClickLanding(window, kSkills[i]), points[i]) << "F" << i + 1 << ", round " << round;
      EXPECT_EQ(CursorNow(), points[i]) << "the cursor stays at the point";
    }
  }

  // Not a skill, or a caption that is no number: that key does nothing at all. A
  // click, had there been one, would have come at once; a second is ample.
  window.Clear();
  SendGameKey(0x75);
  EXPECT_TRUE(WaitForMessages(window, {WM_LBUTTONDOWN, WM_LBUTTONUP}, 1, 1000).empty());
  test_settings::SetClickPoint(game::kFishing, L"320px", L"310", FromHwnd(window.hwnd));
  SendGameKey(game::kFishing);
  EXPECT_TRUE(WaitForMessages(window, {WM_LBUTTONDOWN, WM_LBUTTONUP}, 1, 1000).empty());
  EXPECT_EQ(CursorNow(), points[3]);
}

}  // namespace
