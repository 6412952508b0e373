// Choosing the game window: from the window list, or by pointing with Ctrl+A.
#include <string>

#include "core/decimal_text.h"
#include "core/shared_state.h"
#include "platform/game_window.h"
#include "platform/top_level_windows.h"
#include "platform/window_handle_win.h"
#include "ui/application_window.h"
#include "ui/game_window_list.h"
#include "ui/main_window.h"
#include "ui/status_texts.h"
#include "ui/window_globals.h"

namespace {

std::wstring ControlText(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool IsTicked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

void TTrawlex::L2ProcDropDown() {
  SendMessageW(L2Proc, CB_RESETCONTENT, 0, 0);
  SetWindowTextW(L2Proc, L"");
  FillWindowList();
}

void TTrawlex::FillWindowList() {
  SendMessageW(L2Proc, CB_RESETCONTENT, 0, 0);
  SetWindowTextW(L2Proc, L"");
  const WindowHandle app = FromHwnd(ApplicationWindow);
  const GameWindowList list =
      ListGameWindows(platform::TopLevelWindows(app), app, ControlText(NameForL2));
  for (int k = 0; k < kWindowListSize; ++k) WindowList[k] = list.slots[static_cast<std::size_t>(k)];
  for (const std::wstring& title : list.titles)
    SendMessageW(L2Proc, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
}

void TTrawlex::L2ProcChange() {
  const LRESULT i = SendMessageW(L2Proc, CB_GETCURSEL, 0, 0);
  // No entry chosen: the table has no slot for it, so nothing changes.
  if (i < 0 || i >= kWindowListSize) return;
  Write(TargetWnd, WindowList[i]);
  if (Read(TargetWnd) != 0) SetStatusText(status_text::kWindowChosen);
}

void TTrawlex::CtrlA1Click() {
  POINT p{};
  GetCursorPos(&p);
  // The window under the cursor may be a child of the game's (a view, a control):
  // the game is its top-level window, the one that comes to the front.
  const WindowHandle game = platform::TopLevelWindowAt({p.x, p.y});
  Write(TargetWnd, game);
  SetStatusText(status_text::kWindowChosen);
  // The click points go with the game window as it moves: each is kept with
  // where its client area begins now.
  const Point origin = platform::ClientAreaOf(game).origin;
  const std::wstring x = DecimalText(p.x);
  const std::wstring y = DecimalText(p.y);
  const struct {
    HWND box, xLabel, yLabel;
  } cells[] = {{CB0, XFishing, YFishing},
               {CB1, XReeling, YReeling},
               {CB2, XPumping, YPumping},
               {CB3, XShot, YShot}};
  for (int k = 0; k < 4; ++k) {
    if (!IsTicked(cells[k].box)) continue;
    ClickOrigins[k].Store(origin);
    SetLabelCaption(cells[k].xLabel, x);
    SetLabelCaption(cells[k].yLabel, y);
  }
}
