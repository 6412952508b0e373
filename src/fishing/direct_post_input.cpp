#include "fishing/direct_post_input.h"

#include "fishing/game_input.h"
#include "platform/window_messages.h"

bool DirectPostIsSafe(const platform::SystemInfo& system) {
  return system.majorVersion == 5 && system.minorVersion == 1 && system.is32BitProcess &&
         !system.underWow64;
}

void DirectPostKeyPair(WindowHandle window, GameKey key) {
  if (!DirectPostIsSafe(platform::QuerySystemInfo())) {
    PostKeyPair(window, key);
    return;
  }
  platform::DirectPostMessage(window, platform::kWmKeyDown, key, 0);
  platform::DirectPostMessage(window, platform::kWmKeyUp, key, 0);
}
