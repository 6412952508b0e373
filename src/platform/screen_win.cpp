#include <windows.h>

#include "platform/screen.h"

namespace platform {

Color ReadScreenPixel(Point p) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

}  // namespace platform
