/*
 * Walks key-down then key-up, by queue or by direct send, and leaves at the first access denied.
 */
#include "fishing/key_message_pair.h"

#include <initializer_list>

#include "platform/window_messages.h"

KeyDelivery PostKeyPair(WindowHandle window, GameKey key) {
  for (std::uint32_t message : {platform::kWmKeyDown, platform::kWmKeyUp}) {
    // Refused at the key-up means the key-down was already tried and not denied, so half the pair
    // may have gone out.
    if (platform::PostWindowMessage(window, message, key, 0) == platform::kAccessDenied)
      return KeyDelivery::Refused;
  }
  return KeyDelivery::Sent;
}

KeyDelivery SendKeyPair(WindowHandle window, GameKey key) {
  for (std::uint32_t message : {platform::kWmKeyDown, platform::kWmKeyUp}) {
    if (platform::SendWindowMessage(window, message, key, 0) == platform::kAccessDenied)
      return KeyDelivery::Refused;
  }
  return KeyDelivery::Sent;
}
