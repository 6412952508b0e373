// The 32-bit handle value the program passes around, as the system's HWND.
#pragma once

#include <windows.h>

#include "core/types.h"
#include "core/window_handle_value.h"

inline HWND ToHwnd(WindowHandle h) { return reinterpret_cast<HWND>(WidenWindowHandle(h)); }

inline WindowHandle FromHwnd(HWND h) {
  return NarrowWindowHandle(reinterpret_cast<std::uintptr_t>(h));
}
