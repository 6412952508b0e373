/*
 * Opens a recording window before each test and stores its handle in both TargetWnd and GameWnd,
 * so input aimed at either reaches the window KeyMessages reads; TearDown resets the key mode.
 */
#include "support/game_window_test.h"

#include "core/shared_state.h"
#include "platform/window_handle_win.h"
#include "support/test_live_settings.h"

void GameWindowTest::SetUp() {
  window.Open(L"Lineage II recorder", kGameWindowRect, RGB(40, 40, 40));
  ASSERT_NE(window.hwnd, nullptr);
  Write(TargetWnd, FromHwnd(window.hwnd));
  Write(GameWnd, FromHwnd(window.hwnd));
}

void GameWindowTest::TearDown() { test_settings::SetKeyMode(-1); }

std::vector<RecordedMessage> GameWindowTest::KeyMessages(std::size_t count, unsigned timeoutMs) {
  return WaitForMessages(window, {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP}, count,
                         timeoutMs);
}
