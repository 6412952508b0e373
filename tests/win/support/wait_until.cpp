#include "support/wait_until.h"

#include <windows.h>

bool WaitUntil(const std::function<bool()>& cond, unsigned timeoutMs) {
  const DWORD start = GetTickCount();
  while (true) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (cond()) return true;
    if (GetTickCount() - start >= timeoutMs) return cond();
    Sleep(10);
  }
}

bool BringToFront(HWND window, unsigned timeoutMs) {
  return WaitUntil(
      [&] {
        if (GetForegroundWindow() != window) SetForegroundWindow(window);
        return GetForegroundWindow() == window;
      },
      timeoutMs);
}
