// Pauses of the calling thread, and a clock to measure with.
#pragma once

#include <cstdint>

namespace platform {

void Sleep(std::uint32_t ms);

// Milliseconds from some fixed moment; never goes back.
std::int64_t MonotonicMs();

}  // namespace platform
