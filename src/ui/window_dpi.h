// Dots per inch of a window, and sizes scaled from the 96-DPI layout.
#pragma once

#include <windows.h>

// The window's DPI; where the system has no per-window DPI, the screen's.
UINT WindowDpi(HWND window);

// The outer size of a window of the given styles whose client area is client.
SIZE WindowSizeForClient(SIZE client, DWORD style, DWORD exStyle, UINT dpi);
