#include "ui/message_loop.h"

#include "ui/main_window.h"
#include "ui/window_globals.h"

bool TranslateMainWindowMessage(MSG& msg) {
  if (!MainWindow) return false;
  HWND main = MainWindow->Handle;
  if (msg.hwnd != main && !IsChild(main, msg.hwnd)) return false;
  // The shortcut belongs to the main window: only while it is the active one.
  if (GetActiveWindow() == main && TranslateAcceleratorW(main, MainWindow->MainMenu1, &msg))
    return true;
  return IsDialogMessageW(main, &msg) != 0;
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (TranslateMainWindowMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
