// Which windows the window list offers: the visible, unowned top-level windows
// whose title contains the name the user gave, topmost first.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/top_level_windows.h"
#include "ui/window_globals.h"

struct GameWindowList {
  std::vector<std::wstring> titles;                   // the entries, in order
  std::array<WindowHandle, kWindowListSize> slots{};  // slot k: entry k's window; 0 after
};

// windows in Z-order, topmost first. Skips appWindow, invisible and owned windows,
// and titles (cut to kMaxTitleLength) that do not contain name, case kept; an
// empty name takes every title, empty ones too. Listing stops at the table's size.
GameWindowList ListGameWindows(const std::vector<TopLevelWindow>& windows, WindowHandle appWindow,
                               const std::wstring& name);
