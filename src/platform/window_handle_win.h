// The 32-bit handle value the program passes around, as the system's HWND.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/types.h"

inline HWND ToHwnd(WindowHandle h) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(h));
}

inline WindowHandle FromHwnd(HWND h) {
  return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(h));
}
