#include "fishing/key_message_pair.h"

#include "platform/window_messages.h"

void PostKeyPair(WindowHandle window, GameKey key) {
  platform::PostWindowMessage(window, platform::kWmKeyDown, key, 0);
  platform::PostWindowMessage(window, platform::kWmKeyUp, key, 0);
}

void SendKeyPair(WindowHandle window, GameKey key) {
  platform::SendWindowMessage(window, platform::kWmKeyDown, key, 0);
  platform::SendWindowMessage(window, platform::kWmKeyUp, key, 0);
}
