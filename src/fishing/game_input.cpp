#include "fishing/game_input.h"

#include "core/live_settings.h"
#include "core/shared_state.h"
#include "platform/window_messages.h"

void PostKeyPair(WindowHandle window, GameKey key) {
  platform::PostWindowMessage(window, platform::kWmKeyDown, key, 0);
  platform::PostWindowMessage(window, platform::kWmKeyUp, key, 0);
}

namespace {

void SendKeyPair(WindowHandle window, GameKey key) {
  platform::SendWindowMessage(window, platform::kWmKeyDown, key, 0);
  platform::SendWindowMessage(window, platform::kWmKeyUp, key, 0);
}

}  // namespace

void SendGameKey(GameKey key) {
  if (key == 0) return;
  switch (KeyMode()) {
    case 0:
      SendKeyPair(Read(TargetWnd), key);
      break;
    case 1:
    case 2:
      PostKeyPair(Read(TargetWnd), key);
      break;
    default:
      // Modes 3..8 are not delivered yet; no selection (-1) delivers nothing.
      break;
  }
}
