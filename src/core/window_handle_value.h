// A window handle between its 32-bit form, as the program keeps it and passes it
// on command lines, and the pointer-sized value the system's HWND holds.
#pragma once

#include <cstdint>

#include "core/types.h"

// Windows shares window handles between 32- and 64-bit processes as 32-bit
// values; a 64-bit process widens one by sign extension, so a handle with bit 31
// set becomes 0xFFFFFFFF8xxxxxxx there, never 0x000000008xxxxxxx.
constexpr std::uintptr_t WidenWindowHandle(WindowHandle h) {
  return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(static_cast<std::int32_t>(h)));
}

// Back to 32 bits: the low half, which is all a handle carries.
constexpr WindowHandle NarrowWindowHandle(std::uintptr_t value) {
  return static_cast<WindowHandle>(value);
}
