// The controls of the main window: kinds, names, places at 96 DPI and start
// texts, created in tab order.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "ui/control_ids.h"
#include "ui/main_window.h"
#include "ui/status_texts.h"
#include "ui/window_font.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// One line each, never wrapped: a label is as wide as its caption.
constexpr DWORD kLabel = kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kPicture = kChild | SS_OWNERDRAW;

// The cells of the mouse emulation are placed relative to the group box.
constexpr int kGroupX = 239;
constexpr int kGroupY = 8;
// Room for the open list below a combo's closed height.
constexpr int kDropDownHeight = 160;
constexpr int kComboHeight = 21;

struct ControlPlace {
  HWND TTrawlex::*member;
  int id;
  const wchar_t* windowClass;
  DWORD style;
  DWORD exStyle;
  int x, y, width, height;  // width 0: a label fitted to its caption
  const wchar_t* text;
};

constexpr int G(int v, int origin) { return v + origin; }

// In creation order, which is the tab order of the controls that take the focus.
const ControlPlace kControls[] = {
    {&TTrawlex::BStart, control_id::BStart, L"Button", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 239,
     222, 185, 25, L"Старт"},
    {&TTrawlex::CBKeyPost, control_id::CBKeyPost, L"ComboBox", kCombo, 0, 8, 160, 225, kComboHeight,
     L""},
    {&TTrawlex::ClientCheck, control_id::ClientCheck, L"Button", kCheck, 0, 8, 8, 121, 17,
     L"Клиенты С4\\С5\\С6"},
    {&TTrawlex::CBNotWindow, control_id::CBNotWindow, L"Button", kCheck, 0, 8, 32, 153, 17,
     L"Не искать окно Lineage II"},
    // A labelled edit's label sits 3 pixels above the edit.
    {&TTrawlex::LNameForL2, control_id::LNameForL2, L"Static", kLabel, 0, 8, 56, 0, 0,
     L"Название окна Lineage II:"},
    {&TTrawlex::NameForL2, control_id::NameForL2, L"Edit", kEdit, WS_EX_CLIENTEDGE, 8, 72, 225, 21,
     L"Lineage II"},
    {&TTrawlex::LL2Process, control_id::LL2Process, L"Static", kLabel, 0, 8, 96, 0, 0,
     L"Процессы Lineage II:"},
    {&TTrawlex::L2Proc, control_id::L2Proc, L"ComboBox", kCombo, 0, 8, 112, 225, kComboHeight, L""},
    {&TTrawlex::Label1, control_id::Label1, L"Static", kLabel, 0, 8, 144, 0, 0,
     L"Тип нажатия клавиши:"},
    {&TTrawlex::Label2, control_id::Label2, L"Static", kLabel, 0, 8, 184, 0, 0,
     L"(4 тип работает только в активном окне!)"},
    {&TTrawlex::LServerDelay, control_id::LServerDelay, L"Static", kLabel, 0, 8, 208, 0, 0,
     L"Пауза при поиске цвета"},
    {&TTrawlex::ServerDelay, control_id::ServerDelay, L"Edit", kEdit, WS_EX_CLIENTEDGE, 8, 224, 225,
     21, L"1000"},
    {&TTrawlex::LabelID, control_id::LabelID, L"Static", kLabel, 0, 8, 256, 0, 0, L"ID Окна - "},
    {&TTrawlex::GroupBox1, control_id::GroupBox1, L"Button", kChild | WS_CLIPSIBLINGS | BS_GROUPBOX,
     0, kGroupX, kGroupY, 185, 194, L"Настройки эмуляции мыши:"},

    {&TTrawlex::JvImage1, control_id::JvImage1, L"Static", kPicture, 0, G(16, kGroupX),
     G(23, kGroupY), 34, 34, L""},
    {&TTrawlex::CB0, control_id::CB0, L"Button", kCheck, 0, G(56, kGroupX), G(23, kGroupY), 17, 17,
     L""},
    {&TTrawlex::LXFishing, control_id::LXFishing, L"Static", kLabel, 0, G(15, kGroupX),
     G(63, kGroupY), 0, 0, L"X:"},
    {&TTrawlex::XFishing, control_id::XFishing, L"Static", kLabel, 0, G(31, kGroupX),
     G(63, kGroupY), 0, 0, L"0"},
    {&TTrawlex::LYFishing, control_id::LYFishing, L"Static", kLabel, 0, G(15, kGroupX),
     G(79, kGroupY), 0, 0, L"Y:"},
    {&TTrawlex::YFishing, control_id::YFishing, L"Static", kLabel, 0, G(31, kGroupX),
     G(82, kGroupY), 0, 0, L"0"},

    {&TTrawlex::JvImage12, control_id::JvImage12, L"Static", kPicture, 0, G(88, kGroupX),
     G(23, kGroupY), 34, 34, L""},
    {&TTrawlex::CB1, control_id::CB1, L"Button", kCheck, 0, G(128, kGroupX), G(23, kGroupY), 17, 17,
     L""},
    {&TTrawlex::LXReeling, control_id::LXReeling, L"Static", kLabel, 0, G(87, kGroupX),
     G(63, kGroupY), 0, 0, L"X:"},
    {&TTrawlex::XReeling, control_id::XReeling, L"Static", kLabel, 0, G(103, kGroupX),
     G(63, kGroupY), 0, 0, L"0"},
    {&TTrawlex::LYReeling, control_id::LYReeling, L"Static", kLabel, 0, G(87, kGroupX),
     G(82, kGroupY), 0, 0, L"Y:"},
    {&TTrawlex::YReeling, control_id::YReeling, L"Static", kLabel, 0, G(103, kGroupX),
     G(82, kGroupY), 0, 0, L"0"},

    {&TTrawlex::JvImage7, control_id::JvImage7, L"Static", kPicture, 0, G(16, kGroupX),
     G(101, kGroupY), 34, 34, L""},
    {&TTrawlex::CB2, control_id::CB2, L"Button", kCheck, 0, G(56, kGroupX), G(101, kGroupY), 17, 17,
     L""},
    {&TTrawlex::LXPumping, control_id::LXPumping, L"Static", kLabel, 0, G(15, kGroupX),
     G(141, kGroupY), 0, 0, L"X:"},
    {&TTrawlex::XPumping, control_id::XPumping, L"Static", kLabel, 0, G(31, kGroupX),
     G(141, kGroupY), 0, 0, L"0"},
    {&TTrawlex::LYPumping, control_id::LYPumping, L"Static", kLabel, 0, G(15, kGroupX),
     G(160, kGroupY), 0, 0, L"Y:"},
    {&TTrawlex::YPumping, control_id::YPumping, L"Static", kLabel, 0, G(31, kGroupX),
     G(160, kGroupY), 0, 0, L"0"},

    {&TTrawlex::JvImage10, control_id::JvImage10, L"Static", kPicture, 0, G(88, kGroupX),
     G(101, kGroupY), 34, 34, L""},
    {&TTrawlex::CB3, control_id::CB3, L"Button", kCheck, 0, G(128, kGroupX), G(101, kGroupY), 17,
     17, L""},
    {&TTrawlex::LXShot, control_id::LXShot, L"Static", kLabel, 0, G(88, kGroupX), G(141, kGroupY),
     0, 0, L"X:"},
    {&TTrawlex::XShot, control_id::XShot, L"Static", kLabel, 0, G(107, kGroupX), G(141, kGroupY), 0,
     0, L"0"},
    {&TTrawlex::LYShot, control_id::LYShot, L"Static", kLabel, 0, G(88, kGroupX), G(160, kGroupY),
     0, 0, L"Y:"},
    {&TTrawlex::YShot, control_id::YShot, L"Static", kLabel, 0, G(107, kGroupX), G(160, kGroupY), 0,
     0, L"0"},

    // Placed exactly, not docked by itself: the window's size never changes.
    {&TTrawlex::SB, control_id::SB, STATUSCLASSNAMEW,
     kChild | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, 0, 0, 281, 432, 19, L""},
};

// The key modes; the index is the key mode. Entries 4 and 5 spell "х86"/"х64"
// with the Cyrillic ha, entry 6 "x64" with the Latin x.
constexpr const wchar_t* kKeyModes[] = {L"XP,Vista,7 Все версии №1",
                                        L"XP,Vista,7 Все версии №2",
                                        L"XP,Vista,7 Все версии №3",
                                        L"XP,Vista,7 Все версии №4",
                                        L"XP,Vista,7 \u0445"
                                        L"86 Версия №5",
                                        L"XP,Vista,7 \u0445"
                                        L"64 Версия №6",
                                        L"XP,Vista,7 x64 Версия №7",
                                        L"XP,Vista,7 Все версии №8",
                                        L"Эмулятор мыши"};

}  // namespace

void TTrawlex::CreateControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const ControlPlace& c : kControls) {
    const int height =
        c.windowClass == std::wstring_view(L"ComboBox") ? c.height + kDropDownHeight : c.height;
    this->*c.member = CreateWindowExW(
        c.exStyle, c.windowClass, c.text, c.style, c.x, c.y, c.width, height, Handle,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
  }
  for (const wchar_t* mode : kKeyModes)
    SendMessageW(CBKeyPost, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode));
  // No entry selected, yet entry 0's text shown.
  SendMessageW(CBKeyPost, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetWindowTextW(CBKeyPost, kKeyModes[0]);
  SendMessageW(NameForL2, EM_LIMITTEXT, 254, 0);
  SendMessageW(ServerDelay, EM_LIMITTEXT, 0, 0);  // 0: as long as the system allows
  int parts[2] = {50, -1};                        // scaled by ApplyLayout
  SendMessageW(SB, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
  SendMessageW(SB, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"Статус:"));
  SetStatusText(status_text::kNoWindowChosen);
}

int TTrawlex::Scale(int value) const { return MulDiv(value, static_cast<int>(dpi_), 96); }

void TTrawlex::ApplyLayout() {
  if (font_) DeleteObject(font_);
  if (boldFont_) DeleteObject(boldFont_);
  font_ = CreateWindowFont(dpi_, false);
  boldFont_ = CreateWindowFont(dpi_, true);
  for (const ControlPlace& c : kControls) {
    HWND control = this->*c.member;
    const bool combo = c.windowClass == std::wstring_view(L"ComboBox");
    SendMessageW(control, WM_SETFONT,
                 reinterpret_cast<WPARAM>(control == L2Proc ? boldFont_ : font_), FALSE);
    if (c.width == 0) {
      SetWindowPos(control, nullptr, Scale(c.x), Scale(c.y), 0, 0,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
      FitLabel(control);
      continue;
    }
    SetWindowPos(control, nullptr, Scale(c.x), Scale(c.y), Scale(c.width),
                 Scale(combo ? c.height + kDropDownHeight : c.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (combo) {
      // The closed height follows the selection field's height: make it the layout's.
      // Setting the field's height (unchanged) first puts the box at its closed
      // height, so the rectangle read next is that, not the open list's.
      const int field = static_cast<int>(SendMessageW(control, CB_GETITEMHEIGHT, -1, 0));
      SendMessageW(control, CB_SETITEMHEIGHT, -1, field);
      RECT r;
      GetWindowRect(control, &r);
      const int wanted = field + Scale(c.height) - (r.bottom - r.top);
      if (wanted > 0 && wanted != field) SendMessageW(control, CB_SETITEMHEIGHT, -1, wanted);
    }
  }
  // Panel 0 is 50 pixels wide; the last one runs to the bar's right end.
  int parts[2] = {Scale(50), -1};
  SendMessageW(SB, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
  InvalidateRect(Handle, nullptr, TRUE);
}

namespace {

// How far drawn text reaches: Wine draws some faces wider than their measured
// extent, so the caption is drawn once off screen and its ink is looked for.
int InkWidth(HDC reference, HFONT font, const wchar_t* text, int n, SIZE measured) {
  const int width = measured.cx * 3 / 2 + 8;
  const int height = measured.cy;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(reference, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return measured.cx;
  HDC dc = CreateCompatibleDC(reference);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text, n, &all, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  GdiFlush();
  int ink = 0;
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = ink; x < width; ++x)
      if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) ink = x + 1;
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return (std::max)(static_cast<int>(measured.cx), ink);
}

}  // namespace

void TTrawlex::FitLabel(HWND label) {
  wchar_t text[256];
  const int n = GetWindowTextW(label, text, 256);
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, font_);
  RECT box{0, 0, 0, 0};
  DrawTextW(dc, n ? text : L" ", n ? n : 1, &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  const int width = n ? InkWidth(dc, font_, text, n, {box.right, box.bottom}) : 0;
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  SetWindowPos(label, nullptr, 0, 0, width, box.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  InvalidateRect(label, nullptr, TRUE);
}
