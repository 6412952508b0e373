// Key modes 5 and 6 through the real companions, and the companions' refusal of
// any other command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fishing/game_input.h"
#include "platform/window_handle_win.h"
#include "support/child_process.h"
#include "support/game_window_test.h"
#include "support/test_live_settings.h"
#include "support/test_thread.h"

namespace {

using KeySenders = GameWindowTest;

// A process start per key: allow for a slow start.
constexpr unsigned kStartMs = 20000;

class KeySenderModes : public KeySenders, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Modes5And6, KeySenderModes, ::testing::Values(5, 6));

TEST_P(KeySenderModes, EachKeyArrivesAsKeyDownThenKeyUp_LParamZero) {
  test_settings::SetKeyMode(GetParam());
  // One key at a time: two companions started together may deliver in either order.
  std::size_t expected = 0;
  for (GameKey key : {game::kFishing, game::kFishingShot}) {
    SendGameKey(key);
    expected += 2;
    const auto got = KeyMessages(expected, kStartMs);
    ASSERT_EQ(got.size(), expected) << "key 0x" << std::hex << key;
    EXPECT_EQ(got[expected - 2].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(got[expected - 1].message, static_cast<UINT>(WM_KEYUP));
    for (std::size_t j : {expected - 2, expected - 1}) {
      EXPECT_EQ(got[j].wParam, key);
      EXPECT_EQ(got[j].lParam, 0);
    }
  }
}

// Runs a companion with its standard error going to a file; its exit code.
long RunCompanion(const std::wstring& program, const std::wstring& arguments,
                  std::string& stderrText) {
  const std::wstring errPath = TempFilePath(L"companion-stderr");
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE err = CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (err == INVALID_HANDLE_VALUE) return -2;
  ChildProcess child;
  const bool started = child.Start(TestProgramDirectory() + program, arguments, err);
  CloseHandle(err);
  const long code = started ? child.WaitForExit(20000) : -1;
  stderrText = ReadTextFile(errPath);
  DeleteFileW(errPath.c_str());
  return code;
}

TEST_F(KeySenders, BadCommandLines_ExitNonZeroWithOneLine_DeliverNothing) {
  const std::wstring handle = L"-" + std::to_wstring(FromHwnd(window.hwnd));
  const std::wstring bad[] = {
      L"",
      handle,
      handle + L" -112 -113",
      handle + L" -255",
      handle + L" -0",
      handle + L" 112",
      L"-0x" + std::to_wstring(FromHwnd(window.hwnd)) + L" -112",
  };
  for (const wchar_t* program : {L"Kestrel.exe", L"Osprey.exe"}) {
    for (const std::wstring& arguments : bad) {
      std::string stderrText;
      const long code = RunCompanion(program, arguments, stderrText);
      EXPECT_GT(code, 0) << testing::PrintToString(std::wstring(program) + L" " + arguments);
      ASSERT_FALSE(stderrText.empty());
      // One line: the only line break ends it.
      EXPECT_EQ(stderrText.find('\n'), stderrText.size() - 1) << stderrText;
    }
    // The same program with a good line does deliver: the refusals above were not
    // a program that could not deliver at all.
    std::string stderrText;
    EXPECT_EQ(RunCompanion(program, handle + L" -113", stderrText), 0) << stderrText;
    const auto got = KeyMessages(2, kStartMs);
    ASSERT_EQ(got.size(), 2u) << testing::PrintToString(std::wstring(program));
    EXPECT_EQ(got[0].wParam, 0x71u);
    window.Clear();
  }
}

// A window whose thread takes no message once the window exists, until the test
// lets it go: a game that has hung.
struct HungWindow {
  HWND hwnd = nullptr;
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  TestThread thread;

  void Open() {
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread.Start([this, ready] {
      hwnd = CreateWindowExW(0, L"STATIC", L"hung game", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr,
                             nullptr, nullptr);
      SetEvent(ready);
      WaitForSingleObject(release, INFINITE);
      if (hwnd) DestroyWindow(hwnd);
    });
    WaitForSingleObject(ready, 10000);
    CloseHandle(ready);
  }
  ~HungWindow() {
    SetEvent(release);
    thread.Join();
    CloseHandle(release);
  }
};

TEST(Osprey, AHungGameWindowHoldsItOnlyAFewSecondsPerMessage) {
  HungWindow game;
  game.Open();
  ASSERT_NE(game.hwnd, nullptr);
  ChildProcess osprey;
  ASSERT_TRUE(osprey.Start(TestProgramDirectory() + L"Osprey.exe",
                           L"-" + std::to_wstring(FromHwnd(game.hwnd)) + L" -112"));
  // Two messages of at most 3 s each, and the start of a process.
  const DWORD started = GetTickCount();
  const long code = osprey.WaitForExit(kStartMs + 2 * 3000);
  EXPECT_EQ(code, 0) << "Osprey still waits on the window";
  if (code != -1) std::printf("Osprey ended after %lu ms\n", GetTickCount() - started);
}

}  // namespace
