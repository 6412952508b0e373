// Start and Stop of fishing: Start finds the fish HP bar on the desktop and arms
// the fishing thread; Stop only disarms it.
#include <string>

#include "core/integer_text.h"
#include "core/shared_state.h"
#include "fishing/fishing_start.h"
#include "platform/window_handle_win.h"
#include "ui/application_window.h"
#include "ui/main_window.h"
#include "ui/message_loop.h"
#include "ui/off_screen_wait.h"
#include "ui/status_texts.h"

namespace {

constexpr wchar_t kNoWindowMessage[] =
    L"Не указано окно Lineage II.\r\n"
    L"Для выбора окна - \r\n"
    L"Наведите мышку на окно Lineage II и нажмите Ctrl+A";

// How long the search waits at most for the program's window to leave the screen.
constexpr unsigned kHideBoundMs = 2000;

bool IsTicked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Handles what is waiting for this thread, as the message loop would. A quit
// taken here is put back for the loop to end on.
void ProcessPendingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (TranslateMainWindowMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

void TTrawlex::BStartClick() {
  // Pending messages are handled during a Start: a second press among them must
  // not start a search inside the search.
  if (starting_) return;

  // A press on "Стоп" just after the fishing thread found the game gone: that
  // ended the fishing already, and the window now says so.
  if (fishingShown_ && !IsFishingOn()) {
    ShowGameWindowState();
    return;
  }
  if (IsFishingOn()) {
    SetFishingOn(false);
    fishingShown_ = false;
    SetWindowTextW(BStart, button_caption::kStart);
    SetStatusText(status_text::kStopped);
    return;
  }

  const bool noWindow = IsTicked(CBNotWindow);
  if (Read(TargetWnd) == 0 && !noWindow) {
    // Titled like every message of the program: with the application's title.
    MessageBoxW(Handle, kNoWindowMessage, TextOf(ApplicationWindow).c_str(), MB_OK);
    return;
  }

  starting_ = true;
  Write(SearchPause, SearchPauseFromText(TextOf(ServerDelay)));

  SetStatusText(status_text::kSearching);
  UpdateWindow(SB);
  ProcessPendingMessages();
  // The stay-on-top window must be off the screen before a pixel is taken, or the
  // search could find the bar colour on it, or miss a bar beneath it.
  const ScreenImage shown = ScreenUnder(Handle);
  MinimizeApplication();
  WaitUntilOffScreen(Handle, shown, kHideBoundMs);

  const HWND target = ToHwnd(Read(TargetWnd));
  if (!noWindow) BringWindowToTop(target);

  StartChoice choice;
  choice.barColor = Read(HpBarColor);
  choice.olderClient = IsTicked(ClientCheck);
  choice.chosen = Read(TargetWnd);
  choice.anyWindow = noWindow;
  const StartFindings findings = FindFishingStart(choice);

  if (findings.found) {
    SetStatusText(status_text::kBarFound);
    RestoreApplication();
    PublishStart(findings);
    fishingShown_ = true;
    SetWindowTextW(BStart, button_caption::kStop);
    SetStatusText(status_text::kFishing);
    if (!noWindow) {
      BringWindowToTop(target);
      SetForegroundWindow(target);
    }
  } else {
    SetStatusText(status_text::kBarNotFound);
    PublishStart(findings);
    RestoreApplication();
  }
  starting_ = false;
}
