// Pauses of the calling thread.
#pragma once

#include <cstdint>

namespace platform {

void Sleep(std::uint32_t ms);

}  // namespace platform
