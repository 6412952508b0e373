// For the Win32 bodies that read the screen: each read is counted here.
#pragma once

namespace platform {

void CountScreenRead();

}  // namespace platform
