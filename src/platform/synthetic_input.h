// Keyboard and mouse input injected into the system input stream.
#pragma once

#include <cstdint>

namespace platform {

constexpr std::uint32_t kKeyEventKeyUp = 0x0002;  // KEYEVENTF_KEYUP
constexpr std::uint32_t kMouseLeftDown = 0x0002;  // MOUSEEVENTF_LEFTDOWN
constexpr std::uint32_t kMouseLeftUp = 0x0004;    // MOUSEEVENTF_LEFTUP
constexpr std::uint32_t kVkShift = 0x10;
constexpr std::uint32_t kVkControl = 0x11;

// keybd_event(virtualKey, scanCode, flags, 0).
void KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags);

// Around a key held down between two KeybdEvent calls. The program's end waits
// for its release (FinishKeyHolds), so that no key is left down for good; a hold
// asked for once the end has begun never begins (the thread waits for the end).
void BeginKeyHold();
void EndKeyHold();

// For the program's end (EndProgram), which stops every other thread wherever it
// is: a key hold under way may end, for at most boundMs.
void FinishKeyHolds(unsigned boundMs);

// mouse_event(flags, 0, 0, 0, 0): a button event where the cursor is.
void MouseEvent(std::uint32_t flags);

void SetCursorPos(std::int32_t x, std::int32_t y);

// One left click at the screen point (x, y): the press and the release each carry
// the point and go into the input stream together, so neither a late cursor update
// nor the user's own mouse can place the click anywhere else.
void ClickAt(std::int32_t x, std::int32_t y);

// OemKeyScan: the OEM scan code in the low word, the shift state in the high word
// (1 Shift, 2 Ctrl, 4 Alt).
std::uint32_t OemKeyScan(std::uint16_t character);

// MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC).
std::uint32_t VirtualKeyToScanCode(std::uint32_t virtualKey);

}  // namespace platform
