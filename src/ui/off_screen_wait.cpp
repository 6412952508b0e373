#include "ui/off_screen_wait.h"

#include "platform/screen_capture.h"
#include "platform/timing.h"

namespace {

// Waits for the compositor, where one runs, to show the latest frame. Loaded by
// name: systems without one have no dwmapi.dll.
void FlushComposition() {
  static const auto flush = [] {
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    return dwm ? reinterpret_cast<HRESULT(WINAPI*)()>(
                     reinterpret_cast<void*>(GetProcAddress(dwm, "DwmFlush")))
               : nullptr;
  }();
  if (flush) flush();
}

// Still shown: at least a quarter of the pixels that could be read are as they
// were while the window was up. What lies beneath a window seldom matches its
// own face in that many places.
bool StillShown(const ScreenImage& before, const ScreenImage& now) {
  std::size_t readable = 0, same = 0;
  for (std::size_t i = 0; i < before.pixels.size(); ++i) {
    if (before.pixels[i] == kInvalidColor) continue;
    ++readable;
    if (now.pixels[i] == before.pixels[i]) ++same;
  }
  return readable > 0 && same * 4 >= readable;
}

}  // namespace

ScreenImage ScreenUnder(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  ScreenImage image;
  platform::CaptureScreen({r.left, r.top, r.right - r.left, r.bottom - r.top}, image);
  return image;
}

bool WaitUntilOffScreen(HWND window, const ScreenImage& shownBefore, unsigned timeoutMs) {
  // Gone, and what came out from under it drawn: the windows beneath repaint in
  // their own time, so the place must also look the same twice in a row. Bounded
  // by the clock: each look is a read of the screen, which a compositor may make
  // cost a frame.
  constexpr unsigned kStepMs = 20;
  const std::int64_t end = platform::MonotonicMs() + timeoutMs;
  ScreenImage previous, now;
  while (true) {
    FlushComposition();
    platform::CaptureScreen(shownBefore.rect, now);
    if (!IsWindowVisible(window) && !StillShown(shownBefore, now)) {
      if (previous.pixels == now.pixels) return true;
      previous = now;
    }
    if (platform::MonotonicMs() >= end) return false;
    platform::Sleep(kStepMs);
  }
}
