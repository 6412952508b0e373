// Posting a window message by the kernel's fast system call, bypassing user32.
#pragma once

#include <cstdint>

#include "core/types.h"

namespace platform {

// What the running system is, as far as the direct call cares.
struct SystemInfo {
  std::uint32_t majorVersion = 0;
  std::uint32_t minorVersion = 0;
  bool is32BitProcess = false;  // this build is i686
  bool underWow64 = false;      // a 32-bit process on a 64-bit system
};

SystemInfo QuerySystemInfo();

// The raw call. Only sound where the fixed service number posts a message (see
// DirectPostIsSafe); any fault it raises is swallowed. Returns the kernel status.
std::uint32_t DirectPostMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                std::uint32_t lParam);

}  // namespace platform
