// A run of the real Trawlex.exe for a test: started beside the test program, its
// main window found by class and process, and its controls reached by id.
#pragma once

#include <windows.h>

#include <string>

#include "support/child_process.h"

struct TrawlexProgram {
  ChildProcess process;
  HWND window = nullptr;
  DWORD startError = 0;  // the system's error when the program could not be started

  // Starts Trawlex.exe and waits (bounded) for its main window. False when the
  // window did not come.
  bool Start();
  // Why Start found no window, for a failed test's message.
  std::string WhyNoWindow();
  // Closes the main window as the user does; the program's exit code, or -1.
  long Close(unsigned timeoutMs = 10000);

  HWND Control(int id) const { return GetDlgItem(window, id); }
  // The control's window rectangle in the main window's client coordinates.
  RECT Place(int id) const;
};

// Holds the thread of a window of another program still (suspended) for as long
// as it lives, so that what is posted to the window meanwhile is all waiting
// when the thread goes on. held is false when the thread could not be stopped.
struct HeldWindowThread {
  HANDLE thread = nullptr;
  bool held = false;

  explicit HeldWindowThread(HWND window);
  ~HeldWindowThread();
  HeldWindowThread(const HeldWindowThread&) = delete;
  HeldWindowThread& operator=(const HeldWindowThread&) = delete;
};

// The main windows of that class that belong to the process.
int CountMainWindows(DWORD pid);
HWND FindMainWindow(DWORD pid);

std::wstring WindowText(HWND hwnd);
std::wstring ClassOf(HWND hwnd);
