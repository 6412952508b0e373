#include "ui/key_filters.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "ui/main_window.h"

namespace {

enum FilterId : UINT_PTR { kPauseFilter = 1, kKeyModeFilter, kWindowListFilter };

// A typed character through a KeyPress handler: null means swallowed.
template <typename Handler>
bool PassChar(TTrawlex& form, Handler handler, WPARAM& wParam) {
  wchar_t key = static_cast<wchar_t>(wParam);
  (form.*handler)(key);
  wParam = key;
  return key != 0;
}

LRESULT CALLBACK FilterProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                            DWORD_PTR data) {
  TTrawlex& form = *reinterpret_cast<TTrawlex*>(data);
  switch (id) {
    case kPauseFilter:
      if (msg == WM_CHAR && !PassChar(form, &TTrawlex::ServerDelayKeyPress, wParam)) return 0;
      break;
    case kKeyModeFilter:
      if (msg == WM_CHAR && !PassChar(form, &TTrawlex::CBKeyPostKeyPress, wParam)) return 0;
      // The empty context menu: nothing to offer, so nothing appears.
      if (msg == WM_CONTEXTMENU) return 0;
      break;
    case kWindowListFilter:
      // System keys too: Alt+Down and Alt+Up would open the list as F4 does.
      if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
        form.L2ProcKeyDown(wParam);
        if (wParam == 0) return 0;
      }
      if (msg == WM_CHAR && !PassChar(form, &TTrawlex::L2ProcKeyPress, wParam)) return 0;
      if (msg == WM_CONTEXTMENU) return 0;
      break;
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

// The combo and its text field, where the keys of a drop-down combo arrive.
void FilterCombo(HWND combo, FilterId id, TTrawlex& form) {
  SetWindowSubclass(combo, FilterProc, id, reinterpret_cast<DWORD_PTR>(&form));
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (GetComboBoxInfo(combo, &info) && info.hwndItem && info.hwndItem != combo)
    SetWindowSubclass(info.hwndItem, FilterProc, id, reinterpret_cast<DWORD_PTR>(&form));
}

}  // namespace

void InstallKeyFilters(TTrawlex& form) {
  SetWindowSubclass(form.ServerDelay, FilterProc, kPauseFilter, reinterpret_cast<DWORD_PTR>(&form));
  FilterCombo(form.CBKeyPost, kKeyModeFilter, form);
  FilterCombo(form.L2Proc, kWindowListFilter, form);
}

void TTrawlex::ServerDelayKeyPress(wchar_t& key) {
  if (key != L'\b' && (key < L'0' || key > L'9')) key = 0;
}

void TTrawlex::CBKeyPostKeyPress(wchar_t& key) { key = 0; }

void TTrawlex::L2ProcKeyDown(WPARAM& key) { key = 0; }

void TTrawlex::L2ProcKeyPress(wchar_t& key) { key = 0; }
