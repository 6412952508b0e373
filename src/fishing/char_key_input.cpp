#include "fishing/char_key_input.h"

#include <initializer_list>

#include "core/game_contract.h"
#include "platform/synthetic_input.h"
#include "platform/window_messages.h"

namespace {

// OemKeyScan's shift state, in the high word.
constexpr std::uint32_t kNeedsShift = 1;
constexpr std::uint32_t kNeedsCtrl = 2;

// Repeat count 1 and the whole top byte set (extended, context, previous-state and
// transition bits), as this mode has always sent it; the scan code goes in between.
constexpr std::uint32_t kCharKeyFlags = 0xFF000001;
// lParam bits 30 and 31 of a release: previously down, now going up.
constexpr std::uint32_t kReleaseBits = 0xC0000000;

}  // namespace

KeyDelivery SendSkillAsDigit(WindowHandle window, GameKey key) {
  if (!game::IsSkill(key)) return KeyDelivery::Sent;
  return SendCharKey(window, static_cast<wchar_t>(L'1' + (key - game::kFishing)));
}

KeyDelivery SendCharKey(WindowHandle window, wchar_t character) {
  const std::uint32_t scan = platform::OemKeyScan(static_cast<std::uint16_t>(character));
  const std::uint32_t scanCode = scan & 0xFFFF;
  const std::uint32_t shiftState = scan >> 16;
  const bool shift = (shiftState & kNeedsShift) != 0;
  const bool ctrl = (shiftState & kNeedsCtrl) != 0;
  // In order, and nothing more once the system refuses one: the game runs above us.
  const auto refused = [](KeyDelivery d) { return d == KeyDelivery::Refused; };
  if (shift && refused(SendModifierKey(window, true, Modifier::Shift))) return KeyDelivery::Refused;
  if (ctrl && refused(SendModifierKey(window, true, Modifier::Ctrl))) return KeyDelivery::Refused;
  const std::uint32_t lParam = kCharKeyFlags + ((scanCode & 0xFF) << 16);
  const auto wParam = static_cast<std::uint32_t>(character);
  for (std::uint32_t message : {platform::kWmKeyDown, platform::kWmChar, platform::kWmKeyUp}) {
    if (platform::SendWindowMessage(window, message, wParam, lParam) == platform::kAccessDenied)
      return KeyDelivery::Refused;
  }
  if (shift && refused(SendModifierKey(window, false, Modifier::Shift)))
    return KeyDelivery::Refused;
  if (ctrl && refused(SendModifierKey(window, false, Modifier::Ctrl))) return KeyDelivery::Refused;
  return KeyDelivery::Sent;
}

KeyDelivery SendModifierKey(WindowHandle window, bool down, Modifier modifier) {
  const std::uint32_t virtualKey =
      modifier == Modifier::Shift ? platform::kVkShift : platform::kVkControl;
  const std::uint32_t scanCode = platform::VirtualKeyToScanCode(virtualKey);
  std::uint32_t lParam = (scanCode << 16) + 1;
  if (!down) lParam |= kReleaseBits;
  const std::uint32_t message = down ? platform::kWmKeyDown : platform::kWmKeyUp;
  return platform::SendWindowMessage(window, message, virtualKey, lParam) == platform::kAccessDenied
             ? KeyDelivery::Refused
             : KeyDelivery::Sent;
}
