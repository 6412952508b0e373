// The integrity level of a process. Windows drops what a program sends to the
// windows of a process of a higher level than its own: a game run as
// administrator takes no key of a program started without.
#pragma once

#include <cstdint>
#include <optional>

#include "core/types.h"

namespace platform {

// The last RID of the token's integrity label: 0x2000 medium (as programs
// usually run), 0x3000 high (as administrator), 0x4000 system.
using IntegrityLevel = std::uint32_t;

// The level of the process that owns the window; nothing where it cannot be
// learnt (Windows XP has no levels, a process may refuse to be opened, a window
// may be gone).
std::optional<IntegrityLevel> WindowProcessIntegrity(WindowHandle window);

// This program's own level; nothing on Windows XP.
std::optional<IntegrityLevel> OwnIntegrity();

}  // namespace platform
