#include "ui/application_window.h"

#include "ui/control_ids.h"
#include "ui/main_window.h"
#include "ui/window_globals.h"

HWND ApplicationWindow = nullptr;

namespace {

LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
      // Closing the program from its taskbar button closes the main window.
      if (MainWindow) PostMessageW(MainWindow->Handle, WM_CLOSE, 0, 0);
      return 0;
    case WM_ACTIVATE:
      // The zero-size window takes no input: hand activation to the main window.
      if (LOWORD(wParam) != WA_INACTIVE && MainWindow && IsWindowVisible(MainWindow->Handle) &&
          !IsIconic(hwnd)) {
        SetActiveWindow(MainWindow->Handle);
        return 0;
      }
      break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

void CreateApplicationWindow(const std::wstring& title) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ApplicationProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = kApplicationWindowClass;
  RegisterClassExW(&wc);
  // Visible, unowned and not a tool window, so the taskbar lists it; zero-sized,
  // so nothing of it shows.
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  ApplicationWindow =
      CreateWindowExW(0, kApplicationWindowClass, title.c_str(),
                      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, x, y,
                      0, 0, nullptr, nullptr, instance, nullptr);
  ShowWindow(ApplicationWindow, SW_SHOWNOACTIVATE);
}

// The owned windows are hidden and shown explicitly: not every system does it
// for a minimised owner by itself (Wine does not).
void MinimizeApplication() {
  ShowOwnedPopups(ApplicationWindow, FALSE);
  ShowWindow(ApplicationWindow, SW_MINIMIZE);
}

void RestoreApplication() {
  ShowWindow(ApplicationWindow, SW_RESTORE);
  ShowOwnedPopups(ApplicationWindow, TRUE);
  if (MainWindow) SetForegroundWindow(MainWindow->Handle);
}
