// Window messages to another program's window.
#pragma once

#include <cstdint>

#include "core/types.h"

namespace platform {

constexpr std::uint32_t kWmKeyDown = 0x0100;
constexpr std::uint32_t kWmKeyUp = 0x0101;
constexpr std::uint32_t kWmChar = 0x0102;

// ERROR_ACCESS_DENIED: the window belongs to a process of a higher integrity
// level (a game run as administrator), and the system drops what we send it.
constexpr std::uint32_t kAccessDenied = 5;

// Both return 0 when the system took the message, else its error code.

// Calls the window's procedure and returns once it has handled the message.
std::uint32_t SendWindowMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                std::uint32_t lParam);

// Queues the message for the window and returns at once.
std::uint32_t PostWindowMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                std::uint32_t lParam);

}  // namespace platform
