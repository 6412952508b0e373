// The program's message loop, with the main window's keyboard handling.
#pragma once

#include <windows.h>

// Ctrl+A while the main window is the active window, and Tab between its
// controls. True when msg was handled and must not be dispatched.
bool TranslateMainWindowMessage(MSG& msg);

// Runs until the quit message; returns its exit code.
int RunMessageLoop();
