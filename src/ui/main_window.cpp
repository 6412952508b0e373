// The main window's creation and its message dispatch to the handlers.
#include "ui/main_window.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "core/game_contract.h"
#include "core/version.h"
#include "ui/control_ids.h"
#include "ui/key_filters.h"
#include "ui/live_settings_source.h"
#include "ui/skill_pictures.h"
#include "ui/window_dpi.h"

namespace {

// The string literals join at compile time, so TRAWLEX_VERSION_WTEXT has to expand to a wide
// literal, not to a variable.
constexpr wchar_t kCaption[] = L"Trawlex v." TRAWLEX_VERSION_WTEXT L" https://trawlex.example.org";
// Without WS_CLIPCHILDREN: the group box draws only its frame, and the window
// erases what lies inside it.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
// Client size at 96 DPI. It has to agree with the layout table, whose status bar is 432 wide and
// ends at 281 + 19 = 300.
constexpr int kClientWidth = 432;
constexpr int kClientHeight = 300;
constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kTimer1Interval = 500;

// The value labels of the click points, and the skill and axis each holds.
struct ValueLabel {
  // A pointer to member, because the table is constant while the label handles exist only after
  // CreateControls; each use applies it to a form.
  HWND TTrawlex::*member;
  GameKey key;
  bool isY;
};
constexpr ValueLabel kValueLabels[] = {
    {&TTrawlex::XFishing, game::kFishing, false},  {&TTrawlex::YFishing, game::kFishing, true},
    {&TTrawlex::XReeling, game::kReeling, false},  {&TTrawlex::YReeling, game::kReeling, true},
    {&TTrawlex::XPumping, game::kPumping, false},  {&TTrawlex::YPumping, game::kPumping, true},
    {&TTrawlex::XShot, game::kFishingShot, false}, {&TTrawlex::YShot, game::kFishingShot, true},
};

void RegisterMainWindowClass(WNDPROC proc) {
  // Set only when registration succeeds, so a failed attempt is tried again on the next call.
  static bool registered = false;
  if (registered) return;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // A class brush given as a system colour is the colour's index plus one. It is the same face
  // colour that Dispatch gives the labels and boxes.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kMainWindowClass;
  registered = RegisterClassExW(&wc) != 0;
}

// Centre of the primary monitor's work area.
POINT CentredOrigin(SIZE size) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
  const RECT& work = mi.rcWork;
  // The work area need not begin at 0, as with a taskbar on the left, so its corner is added. With
  // a work area from 60 to 1920 and a width of 440, x is 60 + (1860 - 440) / 2 = 770.
  return {work.left + (work.right - work.left - size.cx) / 2,
          work.top + (work.bottom - work.top - size.cy) / 2};
}

}  // namespace

TTrawlex* TTrawlex::Create(HWND owner) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  RegisterMainWindowClass(&TTrawlex::WindowProc);

  auto* form = new TTrawlex;
  // Created hidden and at the unscaled size, since the DPI is asked of an existing window.
  // WindowProc stores Handle during this call, so the lines below can use it.
  CreateWindowExW(kExStyle, kMainWindowClass, kCaption, kStyle, 0, 0, kClientWidth, kClientHeight,
                  owner, nullptr, GetModuleHandleW(nullptr), form);
  form->dpi_ = WindowDpi(form->Handle);
  form->CreateControls();
  form->ApplyLayout();
  // Comes after ApplyLayout, because fitting a label measures with the font made there. The labels
  // already read 0; this also fills the copies for the fishing thread before the window is
  // published.
  for (const ValueLabel& v : kValueLabels) form->SetLabelCaption(form->*v.member, L"0");

  // Grows the scaled client area by the frame: at 144 DPI the client area is 648 by 450.
  const SIZE size = WindowSizeForClient({form->Scale(kClientWidth), form->Scale(kClientHeight)},
                                        kStyle, kExStyle, form->dpi_);
  const POINT origin = CentredOrigin(size);
  SetWindowPos(form->Handle, nullptr, origin.x, origin.y, size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);

  // FVIRTKEY matches the key and not the character it types, so the shortcut also works under a
  // Cyrillic keyboard layout.
  ACCEL ctrlA{FCONTROL | FVIRTKEY, 'A', control_id::CtrlA1};
  form->MainMenu1 = CreateAcceleratorTableW(&ctrlA, 1);
  PublishOldClientMode(false);
  // Published after the tick state and the captions: a reader that sees this handle through its
  // acquire load also sees those values.
  PublishMainWindow(form->Handle);
  SetTimer(form->Handle, kTimer1, kTimer1Interval, nullptr);

  InstallKeyFilters(*form);

  form->FormCreate();

  ShowWindow(form->Handle, SW_SHOWNORMAL);
  UpdateWindow(form->Handle);
  SetFocus(form->BStart);
  return form;
}

void TTrawlex::SetStatusText(const std::wstring& text) {
  SendMessageW(SB, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(text.c_str()));
}

// Change a click-point value label only through here. Setting its window text directly would leave
// the fishing thread with the old coordinate.
void TTrawlex::SetLabelCaption(HWND label, const std::wstring& text) {
  SetWindowTextW(label, text.c_str());
  FitLabel(label);
  for (const ValueLabel& v : kValueLabels) {
    if (this->*v.member == label) PublishClickPointCaption(v.key, v.isY, text);
  }
}

LRESULT CALLBACK TTrawlex::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The form arrives as the last argument of CreateWindowExW and is tied to the window here.
  // Messages sent before this one find no form and take the default handling below.
  if (msg == WM_NCCREATE) {
    auto* form = static_cast<TTrawlex*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->Handle = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TTrawlex*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!form) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return form->Dispatch(msg, wParam, lParam);
}

LRESULT TTrawlex::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A case that returns has answered the message; one that breaks leaves it to DefWindowProcW.
  switch (msg) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_TIMER:
      if (wParam == kTimer1) Timer1Timer();
      return 0;
    case kKeyModeQuery:
      // Answered here, on the window's thread, while the combo surely exists.
      if (!IsWindow(CBKeyPost)) return 0;
      // With no entry selected CB_GETCURSEL gives -1, so the answer is 0 and KeyMode returns -1,
      // just as without a window. Index 3 is sent as 4 and read back as 3.
      return SendMessageW(CBKeyPost, CB_GETCURSEL, 0, 0) + 1;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // Labels, boxes and buttons on the button face; the key-mode box's read-only
      // text field keeps the look of a list's text.
      HWND control = reinterpret_cast<HWND>(lParam);
      if (GetParent(control) == CBKeyPost) break;
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      // A system colour brush belongs to the system, so handing it out on every paint leaves
      // nothing to delete.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const SkillPicture picture = item->CtlID == control_id::JvImage1    ? SkillPicture::Fishing
                                   : item->CtlID == control_id::JvImage12 ? SkillPicture::Reeling
                                   : item->CtlID == control_id::JvImage7  ? SkillPicture::Pumping
                                                                          : SkillPicture::Shot;
      DrawSkillPicture(item->hDC, item->rcItem, picture);
      return TRUE;
    }
    case WM_DPICHANGED: {
      // Must be set before ApplyLayout, which scales the places and makes the fonts from it.
      dpi_ = HIWORD(wParam);
      ApplyLayout();
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(Handle, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_ACTIVATE:
      // Once FormActivate has given a control the focus, the default handling must not run: it
      // would move the focus to the window itself.
      if (FormActivate(wParam)) return 0;
      break;
    // IsDialogMessageW asks this when Enter is pressed. The window is not of a dialog class, so it
    // has to answer for itself.
    case DM_GETDEFID:
      return DefaultButton();
    case WM_CLOSE:
      // Closing ends the program: the message loop returns and the program ends
      // while this window and its controls still exist (see app/main.cpp).
      PostQuitMessage(0);
      return 0;
    case WM_DESTROY:
      // Before any control goes: from now on the live settings read "no window".
      PublishMainWindow(nullptr);
      KillTimer(Handle, kTimer1);
      return 0;
  }
  return DefWindowProcW(Handle, msg, wParam, lParam);
}

void TTrawlex::OnCommand(int id, int code) {
  // The code is compared only after the id, since its meaning depends on the sender: 1 is
  // CBN_SELCHANGE from a combo box but marks an accelerator for CtrlA1.
  switch (id) {
    case control_id::BStart:
      if (code == BN_CLICKED) BStartClick();
      break;
    case control_id::ClientCheck:
      if (code == BN_CLICKED) ClientCheckClick();
      break;
    case control_id::L2Proc:
      // Sent before the list opens, so the user chooses from the windows open at that moment.
      if (code == CBN_DROPDOWN) L2ProcDropDown();
      if (code == CBN_SELCHANGE) L2ProcChange();
      break;
    case control_id::CtrlA1:
      if (code == 1) CtrlA1Click();  // 1: from the accelerator
      break;
  }
}
