/*
 * Checks the system anew for each key, then either makes two direct kernel posts, press before
 * release, or leaves the whole pair to PostKeyPair.
 */
#include "fishing/direct_post_input.h"

#include "fishing/key_message_pair.h"
#include "platform/window_messages.h"

bool DirectPostIsSafe(const platform::SystemInfo& system) {
  const platform::SystemVersion& v = system.trueVersion;
  // A 32-bit process under WOW64 fails too: the kernel beneath it is 64-bit, with its own service
  // numbers.
  return v.major == 5 && v.minor == 1 && v.build == 2600 && system.is32BitProcess &&
         !system.underWow64;
}

KeyDelivery DirectPostKeyPair(WindowHandle window, GameKey key) {
  if (!DirectPostIsSafe(platform::QuerySystemInfo())) return PostKeyPair(window, key);
  platform::DirectPostMessage(window, platform::kWmKeyDown, key, 0);
  platform::DirectPostMessage(window, platform::kWmKeyUp, key, 0);
  return KeyDelivery::Sent;
}
