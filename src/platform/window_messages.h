// Window messages to another program's window.
#pragma once

#include <cstdint>

#include "core/types.h"

namespace platform {

constexpr std::uint32_t kWmKeyDown = 0x0100;
constexpr std::uint32_t kWmKeyUp = 0x0101;
constexpr std::uint32_t kWmChar = 0x0102;

// Calls the window's procedure and returns once it has handled the message.
void SendWindowMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                       std::uint32_t lParam);

// Queues the message for the window and returns at once.
void PostWindowMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                       std::uint32_t lParam);

}  // namespace platform
