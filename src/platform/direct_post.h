// Posting a window message by the kernel's fast system call, bypassing user32.
#pragma once

#include <cstdint>

#include "core/types.h"

namespace platform {

// A Windows version; 0 for a part that could not be learnt.
struct SystemVersion {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
};

// What the running system is, as far as the direct call cares.
struct SystemInfo {
  // The kernel's own version: the one that decides what a service number means.
  SystemVersion trueVersion;
  // What the process is told (RtlGetVersion, GetVersionExW). A compatibility
  // mode rewrites it, e.g. to 5.1.2600 on Windows 7, so it says nothing about
  // the kernel; only kept to be shown.
  SystemVersion reportedVersion;
  bool is32BitProcess = false;  // this build is i686
  bool underWow64 = false;      // a 32-bit process on a 64-bit system
};

SystemInfo QuerySystemInfo();

// The raw call. Only sound where the fixed service number posts a message (see
// DirectPostIsSafe); any fault it raises is swallowed. Returns the kernel status.
std::uint32_t DirectPostMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                std::uint32_t lParam);

}  // namespace platform
