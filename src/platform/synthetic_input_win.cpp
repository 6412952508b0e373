#include <windows.h>

#include "platform/synthetic_input.h"

namespace platform {

void KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) {
  keybd_event(virtualKey, scanCode, flags, 0);
}

void MouseEvent(std::uint32_t flags) { mouse_event(flags, 0, 0, 0, 0); }

void SetCursorPos(std::int32_t x, std::int32_t y) { ::SetCursorPos(x, y); }

std::uint32_t OemKeyScan(std::uint16_t character) { return ::OemKeyScan(character); }

std::uint32_t VirtualKeyToScanCode(std::uint32_t virtualKey) {
  return MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
}

}  // namespace platform
