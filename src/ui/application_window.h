// The program's own top-level window: hidden behind a zero size, titled with the
// application title, it stands for the program on the taskbar and owns the main
// window, so minimising or restoring it takes every window of the program along.
#pragma once

#include <windows.h>

#include <string>

extern HWND ApplicationWindow;

void CreateApplicationWindow(const std::wstring& title);

// The program leaves the screen (the owned main window is hidden with it) ...
void MinimizeApplication();
// ... and comes back.
void RestoreApplication();
