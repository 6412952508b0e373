#include <windows.h>

#include <algorithm>

#include "platform/screen_capture.h"
#include "platform/screen_read_count_win.h"

namespace platform {

namespace {

// A 32-bit DIB pixel is the bytes B, G, R, unused; as a word 0xXXRRGGBB.
inline Color ColorFromDib(std::uint32_t bgrx) {
  return ((bgrx & 0xFFu) << 16) | (bgrx & 0xFF00u) | ((bgrx >> 16) & 0xFFu);
}

// The part of rect that the screen DC's clip box holds, which is where a pixel
// read answers anything but CLR_INVALID; right <= left or bottom <= top when none
// does. The clip box, not the system metrics: each of those asks the display driver.
RECT OnScreenPart(HDC screen, ScreenRect rect) {
  RECT clip{};
  GetClipBox(screen, &clip);
  const auto end = [](std::int32_t from, std::int32_t size, LONG limit) {
    return static_cast<LONG>(std::min<std::int64_t>(std::int64_t{from} + size, limit));
  };
  return {std::max<LONG>(rect.left, clip.left), std::max<LONG>(rect.top, clip.top),
          end(rect.left, rect.width, clip.right), end(rect.top, rect.height, clip.bottom)};
}

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// A top-down 32-bit DIB section of width x rows (row 0 the top row), its bits in
// *bits.
HBITMAP NewDib(HDC screen, std::int32_t width, std::int32_t rows, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -rows;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, bits, nullptr, 0);
  if (bitmap && !*bits) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

// Copies rect of the screen DC into pixels (row by row, rect.width per row), in
// reads (BitBlt calls) of at most readPixels pixels, leaving what lies outside the
// DC's clip box, which is where a pixel read answers CLR_INVALID, as it is. False
// when any step fails.
bool CopyFromScreen(ScreenRect rect, Color* pixels, std::int32_t readPixels) {
  HDC screen = GetDC(nullptr);
  if (!screen) return false;
  const RECT part = OnScreenPart(screen, rect);
  if (IsEmpty(part)) {
    ReleaseDC(nullptr, screen);
    return true;  // nothing of it on the screen
  }
  const std::int32_t left = part.left, top = part.top;
  const std::int32_t width = part.right - part.left;
  const std::int32_t height = part.bottom - part.top;
  Color* const first = pixels + (top - rect.top) * rect.width + (left - rect.left);
  const std::int32_t bandRows = std::max(1, std::min(height, readPixels / width));

  bool ok = false;
  HDC memory = CreateCompatibleDC(screen);
  if (memory) {
    void* bits = nullptr;
    HBITMAP bitmap = NewDib(screen, width, bandRows, &bits);
    if (bitmap) {
      HGDIOBJ old = SelectObject(memory, bitmap);
      ok = old != nullptr;
      const auto* band = static_cast<const std::uint32_t*>(bits);
      for (std::int32_t y0 = 0; ok && y0 < height; y0 += bandRows) {
        const std::int32_t rows = std::min(bandRows, height - y0);
        ok = BitBlt(memory, 0, 0, width, rows, screen, left, top + y0, SRCCOPY) != FALSE;
        CountScreenRead();
        GdiFlush();  // the bits are read directly below
        for (std::int32_t y = 0; ok && y < rows; ++y) {
          const std::uint32_t* from = band + static_cast<std::size_t>(y) * width;
          Color* to = first + static_cast<std::size_t>(y0 + y) * rect.width;
          for (std::int32_t x = 0; x < width; ++x) to[x] = ColorFromDib(from[x]);
        }
      }
      if (old) SelectObject(memory, old);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
  }
  ReleaseDC(nullptr, screen);
  return ok;
}

// Unreadable until copied, as off-screen pixels stay; a failed copy leaves every
// pixel so.
template <typename Copy>
void CopyOrUnreadable(Color* pixels, std::size_t count, Copy copy) {
  std::fill(pixels, pixels + count, kInvalidColor);
  if (!copy()) std::fill(pixels, pixels + count, kInvalidColor);
}

// The fishing thread copies one short row of the screen ten times a second: its
// memory DC and one-row DIB stay from one copy to the next, made again only when
// the row's length changes. One of each for every thread that copies rows, kept
// until the process ends.
struct RowCopy {
  HDC memory = nullptr;
  HBITMAP bitmap = nullptr;
  const std::uint32_t* bits = nullptr;
  std::int32_t width = 0;
};
thread_local RowCopy rowCopy;

bool MakeRowCopy(RowCopy& c, HDC screen, std::int32_t width) {
  if (c.memory && c.bitmap && c.width == width) return true;
  if (!c.memory) c.memory = CreateCompatibleDC(screen);
  if (!c.memory) return false;
  void* bits = nullptr;
  HBITMAP bitmap = NewDib(screen, width, 1, &bits);
  // Selecting the new bitmap deselects the old one, which may then go.
  if (!bitmap || !SelectObject(c.memory, bitmap)) {
    if (bitmap) DeleteObject(bitmap);
    return false;
  }
  if (c.bitmap) DeleteObject(c.bitmap);
  c.bitmap = bitmap;
  c.bits = static_cast<const std::uint32_t*>(bits);
  c.width = width;
  return true;
}

// Copies the row of count pixels from left into out, leaving what lies outside
// the screen DC's clip box as it is, as CopyFromScreen does. False when a step
// fails.
bool CopyRowFromScreen(Point left, std::int32_t count, Color* out) {
  HDC screen = GetDC(nullptr);
  if (!screen) return false;
  const RECT part = OnScreenPart(screen, {left.x, left.y, count, 1});
  bool ok = true;
  if (!IsEmpty(part)) {
    const std::int32_t from = part.left;
    const std::int32_t width = part.right - part.left;
    ok = MakeRowCopy(rowCopy, screen, width) &&
         BitBlt(rowCopy.memory, 0, 0, width, 1, screen, from, left.y, SRCCOPY) != FALSE;
    CountScreenRead();
    GdiFlush();  // the bits are read directly below
    Color* const first = out + (from - left.x);
    for (std::int32_t x = 0; ok && x < width; ++x) first[x] = ColorFromDib(rowCopy.bits[x]);
  }
  ReleaseDC(nullptr, screen);
  return ok;
}

}  // namespace

ScreenRect VirtualScreenRect() {
  return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
          GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void CaptureScreenRow(Point left, std::int32_t count, Color* out) {
  if (count > 0)
    CopyOrUnreadable(out, static_cast<std::size_t>(count),
                     [&] { return CopyRowFromScreen(left, count, out); });
}

void CaptureScreen(ScreenRect rect, ScreenImage& image, std::int32_t readPixels) {
  image.rect = rect;
  const std::size_t count =
      static_cast<std::size_t>(std::max(rect.width, 0)) * std::max(rect.height, 0);
  image.pixels.resize(count);
  if (count > 0) {
    CopyOrUnreadable(image.pixels.data(), count, [&] {
      return CopyFromScreen(rect, image.pixels.data(), std::max(readPixels, 1));
    });
  }
}

}  // namespace platform
