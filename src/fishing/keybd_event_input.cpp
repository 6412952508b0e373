#include "fishing/keybd_event_input.h"

#include "core/shared_state.h"
#include "platform/synthetic_input.h"
#include "platform/timing.h"

namespace {

constexpr std::int32_t kLastSequence = 1000000;
constexpr std::uint32_t kHoldMs = 100;

}  // namespace

void PressKeyByKeybdEvent(GameKey key) {
  const std::int32_t sequence = Read(KeybdSequence);
  const auto virtualKey = static_cast<std::uint8_t>(key);
  // The changing scan code makes no two presses alike.
  // The release goes out whatever happens meanwhile (a Stop, the game leaving the
  // front), and the program's end waits for it.
  platform::BeginKeyHold();
  platform::KeybdEvent(virtualKey, static_cast<std::uint8_t>(sequence), 0);
  platform::Sleep(kHoldMs);
  platform::KeybdEvent(virtualKey, 0, platform::kKeyEventKeyUp);
  platform::EndKeyHold();
  // Unsigned step: a counter someone set to the top of the range must not overflow.
  const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(sequence) + 1u);
  Write(KeybdSequence, next > kLastSequence ? 0 : next);
}
