#include <windows.h>

#include "platform/timing.h"

namespace platform {

void Sleep(std::uint32_t ms) { ::Sleep(ms); }

}  // namespace platform
