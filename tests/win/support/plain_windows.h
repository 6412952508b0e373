// Plain top-level windows a test makes with a title, visible or not, owned or not,
// destroyed again when the test ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct PlainWindows {
  std::vector<HWND> made;

  HWND Make(const std::wstring& title, bool visible, HWND owner = nullptr,
            RECT place = {10, 10, 60, 30});
  ~PlainWindows();
};

// Puts a window at the top of the Z-order without activating it.
void ToTop(HWND h);
