#include "fishing/game_input.h"

#include "core/live_settings.h"
#include "core/shared_state.h"
#include "fishing/char_key_input.h"
#include "fishing/click_input.h"
#include "fishing/direct_post_input.h"
#include "fishing/game_view.h"
#include "fishing/game_window_state.h"
#include "fishing/key_message_pair.h"
#include "fishing/key_sender_launch.h"
#include "fishing/keybd_event_input.h"

namespace {

// A refused message: the game runs above us, and nothing of ours reaches it. The
// fishing holds until another window is chosen (GameAboveUs).
bool Delivered(KeyDelivery delivery) {
  if (delivery == KeyDelivery::Sent) return true;
  Write(FishingHeld, FishingHold::GameElevated);
  return false;
}

}  // namespace

bool SendGameKey(GameKey key) {
  if (key == 0) return false;
  const int mode = KeyMode();
  // Not sent, and not kept for later: a stale skill is worse than none.
  if (InputHeldBack(mode)) return false;
  switch (mode) {
    case 0:
      return Delivered(SendKeyPair(Read(TargetWnd), key));
    case 1:
    case 2:
      return Delivered(PostKeyPair(Read(TargetWnd), key));
    case 3:
      PressKeyByKeybdEvent(key);
      break;
    case 4:
      return Delivered(DirectPostKeyPair(Read(TargetWnd), key));
    case 5:
      StartKeySender(kPostingSender, Read(TargetWnd), key);
      break;
    case 6:
      StartKeySender(kSendingSender, Read(TargetWnd), key);
      break;
    case 7:
      return Delivered(SendSkillAsDigit(Read(TargetWnd), key));
    case 8:
      return ClickForKey(key);
    default:
      // No selection (-1) delivers nothing.
      return false;
  }
  return true;
}

bool SendGameKeyInSight(GameKey key) { return StillInPlainSight() && SendGameKey(key); }
