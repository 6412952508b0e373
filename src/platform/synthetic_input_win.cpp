#include <windows.h>

#include "platform/synthetic_input.h"

namespace platform {

void KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) {
  keybd_event(virtualKey, scanCode, flags, 0);
}

namespace {

// Holds under way, and whether the program is ending; interlocked throughout, as
// the starts of helper programs are (process_win.cpp).
volatile LONG holdsUnderWay = 0;
volatile LONG programEnding = 0;

}  // namespace

void BeginKeyHold() {
  InterlockedIncrement(&holdsUnderWay);
  if (InterlockedCompareExchange(&programEnding, 0, 0) != 0) {
    InterlockedDecrement(&holdsUnderWay);
    Sleep(INFINITE);
  }
}

void EndKeyHold() { InterlockedDecrement(&holdsUnderWay); }

void FinishKeyHolds(unsigned boundMs) {
  InterlockedExchange(&programEnding, 1);
  const DWORD begun = GetTickCount();
  while (InterlockedCompareExchange(&holdsUnderWay, 0, 0) != 0 && GetTickCount() - begun < boundMs)
    Sleep(1);
}

void MouseEvent(std::uint32_t flags) { mouse_event(flags, 0, 0, 0, 0); }

void SetCursorPos(std::int32_t x, std::int32_t y) { ::SetCursorPos(x, y); }

namespace {

// A coordinate in SendInput's normalised 0..65535 span of the virtual screen,
// rounded up so that the system's scaling back (truncating) gives the same pixel.
// Points beyond the screen are clamped to its edge, as SetCursorPos clamps them.
LONG Normalised(std::int64_t offset, std::int64_t size) {
  if (offset < 0) offset = 0;
  if (offset > size - 1) offset = size - 1;
  return static_cast<LONG>((offset * 65536 + size - 1) / size);
}

}  // namespace

void ClickAt(std::int32_t x, std::int32_t y) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (width <= 0 || height <= 0) {
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    return;
  }
  INPUT inputs[2] = {};
  const DWORD buttons[2] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
  for (int i = 0; i < 2; ++i) {
    inputs[i].type = INPUT_MOUSE;
    inputs[i].mi.dx = Normalised(std::int64_t{x} - left, width);
    inputs[i].mi.dy = Normalised(std::int64_t{y} - top, height);
    inputs[i].mi.dwFlags =
        MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | buttons[i];
  }
  SendInput(2, inputs, sizeof(INPUT));
}

std::uint32_t OemKeyScan(std::uint16_t character) { return ::OemKeyScan(character); }

std::uint32_t VirtualKeyToScanCode(std::uint32_t virtualKey) {
  return MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
}

}  // namespace platform
