#include <windows.h>

#include <algorithm>

#include "platform/screen_capture.h"

namespace platform {

namespace {

// A 32-bit DIB pixel is the bytes B, G, R, unused; as a word 0xXXRRGGBB.
inline Color ColorFromDib(std::uint32_t bgrx) {
  return ((bgrx & 0xFFu) << 16) | (bgrx & 0xFF00u) | ((bgrx >> 16) & 0xFFu);
}

// Copies the part of the screen at (left, top), width x height, into rows of
// pixels with the given stride (in pixels). False when any step fails.
bool CopyFromScreen(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                    Color* out, std::int32_t stride) {
  bool ok = false;
  HDC screen = GetDC(nullptr);
  if (!screen) return false;
  HDC memory = CreateCompatibleDC(screen);
  if (memory) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
      HGDIOBJ old = SelectObject(memory, bitmap);
      if (old && BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY)) {
        GdiFlush();  // the bits are read directly below
        const auto* src = static_cast<const std::uint32_t*>(bits);
        for (std::int32_t y = 0; y < height; ++y) {
          const std::uint32_t* from = src + static_cast<std::size_t>(y) * width;
          Color* to = out + static_cast<std::size_t>(y) * stride;
          for (std::int32_t x = 0; x < width; ++x) to[x] = ColorFromDib(from[x]);
        }
        ok = true;
      }
      if (old) SelectObject(memory, old);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
  }
  ReleaseDC(nullptr, screen);
  return ok;
}

}  // namespace

ScreenRect VirtualScreenRect() {
  return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
          GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void CaptureScreen(ScreenRect rect, ScreenImage& image) {
  image.rect = rect;
  const std::int32_t width = std::max(rect.width, 0);
  const std::int32_t height = std::max(rect.height, 0);
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                      kInvalidColor);
  // Only the part on the virtual screen can be copied; the rest stays unreadable.
  const ScreenRect screen = VirtualScreenRect();
  const std::int64_t left = std::max<std::int64_t>(rect.left, screen.left);
  const std::int64_t top = std::max<std::int64_t>(rect.top, screen.top);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{rect.left} + width,
                                                    std::int64_t{screen.left} + screen.width);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{rect.top} + height,
                                                     std::int64_t{screen.top} + screen.height);
  if (left >= right || top >= bottom) return;
  Color* first = image.pixels.data() + (top - rect.top) * width + (left - rect.left);
  if (!CopyFromScreen(static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                      static_cast<std::int32_t>(right - left),
                      static_cast<std::int32_t>(bottom - top), first, width)) {
    std::fill(image.pixels.begin(), image.pixels.end(), kInvalidColor);
  }
}

}  // namespace platform
