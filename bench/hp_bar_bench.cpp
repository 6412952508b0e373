// How long Start's search for the fish HP bar takes on this desktop: the search
// with the bar near the right edge and near the left edge, against a bare copy of
// the whole screen (the floor) and a pixel-by-pixel scan, which is measured over
// a part and extrapolated to the whole; then the search with other strip widths.
// Prints figures; a search that lands on the wrong pixel ends it with exit code 1.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <vector>

#include "core/color_scan.h"
#include "core/game_contract.h"
#include "core/screen_image.h"
#include "platform/screen.h"
#include "platform/screen_capture.h"
#include "support/recording_window.h"
#include "support/wait_until.h"
#include "ui/hp_bar_search.h"

namespace {

constexpr int kRuns = 15;
constexpr int kPixelReads = 200000;

double NowMs() {
  static const double perMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / perMs;
}

// Median time of fn over kRuns runs, after one run to warm up.
double MedianMs(const std::function<void()>& fn) {
  fn();
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const double start = NowMs();
    fn();
    times.push_back(NowMs() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The plain way to copy the screen: one BitBlt of all of it into a 32-bit DIB
// section, with nothing done to the pixels.
void OneBlit(ScreenRect r) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = r.width;
  info.bmiHeader.biHeight = -r.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, r.width, r.height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// Milliseconds per GetPixel through one screen context, over kPixelReads reads
// taken in the order of the pixel-by-pixel scan (column by column from x = 0).
double MsPerPixelRead() {
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  HDC screen = GetDC(nullptr);
  volatile Color sink = 0;
  const double start = NowMs();
  int reads = 0;
  for (int x = 0; reads < kPixelReads; ++x)
    for (int y = 0; y <= height && reads < kPixelReads; ++y, ++reads)
      sink = sink ^ GetPixel(screen, x, y);
  const double ms = NowMs() - start;
  ReleaseDC(nullptr, screen);
  return ms / kPixelReads;
}

// GetPixel calls the pixel-by-pixel scan makes up to and including the match at p
// on a width x height desktop: columns 0..x of height + 1 rows each.
double ReadsUpTo(Point p, int height) { return static_cast<double>(p.x) * (height + 1) + p.y + 1; }

bool Check(const char* what, const HpBarSearchResult& r, Point expected) {
  if (r.found && r.pos == expected) return true;
  std::printf("ERROR: %s: expected the bar at (%d, %d), the search gave %s (%d, %d)\n", what,
              expected.x, expected.y, r.found ? "found" : "none", r.pos.x, r.pos.y);
  return false;
}

}  // namespace

int main() {
  const ScreenRect screen = platform::VirtualScreenRect();
  std::printf("HP-bar search benchmark: virtual screen %dx%d at (%d, %d), median of %d runs\n",
              screen.width, screen.height, screen.left, screen.top, kRuns);

  const double oneBlitMs = MedianMs([&] { OneBlit(screen); });
  ScreenImage image;
  const double captureMs = MedianMs([&] { platform::CaptureScreen(screen, image); });
  const double scanMs = MedianMs([&] { FindFirstInColumnOrder(image, game::kHpBarColor); });
  const double freshCaptureMs = MedianMs([&] {
    ScreenImage fresh;
    platform::CaptureScreen(screen, fresh);
  });
  const double noBarMs = MedianMs([] { FindHpBar(game::kHpBarColor); });

  const int right = screen.left + screen.width;
  const Point nearRight{right - 250, screen.top + screen.height / 2};
  const Point nearLeft{screen.left + 20, screen.top + screen.height / 2};
  const std::int32_t widths[] = {64, 128, 256, 512, 960, 1 << 30};
  double searchMs[2] = {};
  double floorMs[2] = {};  // CaptureScreen of the whole screen with that bar showing
  std::vector<double> otherMs[2];
  bool ok = true;
  int i = 0;
  for (const Point end : {nearRight, nearLeft}) {
    RecordingWindow bar;
    bar.Open(L"bar", RECT{end.x, end.y, end.x + 211, end.y + 8}, game::kHpBarColor);
    if (!WaitUntil([&] { return platform::ReadScreenPixel(end) == game::kHpBarColor; }, 10000)) {
      std::printf("ERROR: the painted bar at (%d, %d) did not show\n", end.x, end.y);
      return 1;
    }
    const char* where = i == 0 ? "near the right edge" : "near the left edge";
    floorMs[i] = MedianMs([&] { platform::CaptureScreen(screen, image); });
    HpBarSearchResult r;
    searchMs[i] = MedianMs([&] { r = FindHpBar(game::kHpBarColor); });
    ok = Check(where, r, end) && ok;
    for (std::int32_t width : widths) {
      otherMs[i].push_back(MedianMs([&] { r = FindHpBar(game::kHpBarColor, width); }));
      ok = Check(where, r, end) && ok;
    }
    ++i;
  }

  const double pixelMs = MsPerPixelRead();
  const double fullReads = (static_cast<double>(screen.width) + 1) * (screen.height + 1);
  const double perPixelRightMs = pixelMs * ReadsUpTo(nearRight, screen.height);
  const double perPixelLeftMs = pixelMs * ReadsUpTo(nearLeft, screen.height);

  std::printf("\nCopies of the whole screen\n");
  std::printf("  CaptureScreen, memory reused (the floor):               %9.2f ms\n", captureMs);
  std::printf("    the same with the bar near the right / left edge:    %9.2f / %.2f ms\n",
              floorMs[0], floorMs[1]);
  std::printf("  CaptureScreen into fresh memory, as one search makes it: %8.2f ms\n",
              freshCaptureMs);
  std::printf("  scan of the copy alone (no match):                      %9.2f ms\n", scanMs);
  std::printf("  one BitBlt into a bitmap of the whole screen:           %9.2f ms\n", oneBlitMs);
  std::printf("\nSearch (FindHpBar, strips of %d columns)\n", kHpBarStripWidth);
  std::printf("  bar's left end near the right edge, at (%d, %d):      %9.2f ms\n", nearRight.x,
              nearRight.y, searchMs[0]);
  std::printf("  bar's left end near the left edge, at (%d, %d):         %9.2f ms\n", nearLeft.x,
              nearLeft.y, searchMs[1]);
  std::printf("  no bar on the screen:                                   %9.2f ms\n", noBarMs);
  std::printf("\nOther strip widths (right edge / left edge, ms)\n");
  for (std::size_t k = 0; k < std::size(widths); ++k)
    std::printf("  %5d columns: %8.2f / %8.2f\n", std::min(widths[k], screen.width), otherMs[0][k],
                otherMs[1][k]);
  std::printf("\nPixel by pixel (GetPixel through one screen context)\n");
  std::printf("  measured over %d reads:                             %9.2f us per read\n",
              kPixelReads, pixelMs * 1000.0);
  std::printf("  scan up to the bar near the right edge, %.0f reads: %9.1f s (extrapolated)\n",
              ReadsUpTo(nearRight, screen.height), perPixelRightMs / 1000.0);
  std::printf("  scan up to the bar near the left edge, %.0f reads:     %9.2f s (extrapolated)\n",
              ReadsUpTo(nearLeft, screen.height), perPixelLeftMs / 1000.0);
  std::printf("  scan of the whole screen, %.0f reads:              %9.1f s (extrapolated)\n",
              fullReads, pixelMs * fullReads / 1000.0);
  std::printf("\nRatios\n");
  const auto ratio = [](const char* what, double value, const char* goal) {
    std::printf("  %-52s %8.2fx%s%s\n", what, value, *goal ? " " : "", goal);
  };
  ratio("search near the right edge / copy into fresh memory", searchMs[0] / freshCaptureMs,
        "(goal: at most 1.5x)");
  ratio("search near the right edge / copy, memory reused", searchMs[0] / floorMs[0], "");
  ratio("search near the right edge / one BitBlt", searchMs[0] / oneBlitMs, "");
  ratio("pixel by pixel / search, near the right edge", perPixelRightMs / searchMs[0],
        "(goal: at least 1000x)");
  ratio("search near the left edge / copy, memory reused", searchMs[1] / floorMs[1],
        "(goal: well under 1x)");
  ratio("pixel by pixel / search, near the left edge", perPixelLeftMs / searchMs[1], "");
  return ok ? 0 : 1;
}
