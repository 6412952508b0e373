#include "support/plain_windows.h"

HWND PlainWindows::Make(const std::wstring& title, bool visible, HWND owner, RECT place) {
  HWND h = CreateWindowExW(0, L"STATIC", title.c_str(), WS_POPUP, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  // Shown without activation: under Wine without a window manager, destroying a
  // window that was activated waits seconds for the focus to move.
  if (h && visible) ShowWindow(h, SW_SHOWNOACTIVATE);
  made.push_back(h);
  return h;
}

PlainWindows::~PlainWindows() {
  for (auto it = made.rbegin(); it != made.rend(); ++it) DestroyWindow(*it);
}

void ToTop(HWND h) {
  SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
