// The compositor's price that the test rig can put on reading the screen (a
// library preloaded into Wine): it must take hold for every kind of read the
// program makes, or the figures measured under it would be a compositor-free
// program's. Runs with TRAWLEX_SCREEN_READ_MS set and the library preloaded.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <functional>

#include "platform/screen.h"
#include "platform/screen_capture.h"
#include "platform/timing.h"

namespace {

int PriceMs() {
  const char* text = std::getenv("TRAWLEX_SCREEN_READ_MS");
  return text ? std::atoi(text) : 0;
}

// Milliseconds that read takes, the shortest of three.
std::int64_t Shortest(const std::function<void()>& read) {
  std::int64_t best = INT64_MAX;
  for (int i = 0; i < 3; ++i) {
    const std::int64_t start = platform::MonotonicMs();
    read();
    best = std::min(best, platform::MonotonicMs() - start);
  }
  return best;
}

TEST(SlowScreen, EveryReadOfTheScreenPaysThePrice) {
  const int price = PriceMs();
  ASSERT_GT(price, 0) << "run with TRAWLEX_SCREEN_READ_MS and the preloaded library";
  HDC screen = GetDC(nullptr);
  EXPECT_GE(Shortest([&] { GetPixel(screen, 10, 10); }), price) << "GetPixel of the screen";
  ReleaseDC(nullptr, screen);
  EXPECT_GE(Shortest([] { platform::ReadScreenPixel({10, 10}); }), price);
  Color row[211];
  EXPECT_GE(Shortest([&] { platform::CaptureScreenRow({10, 10}, 211, row); }), price);
  ScreenImage image;
  EXPECT_GE(Shortest([&] { platform::CaptureScreen({0, 0, 300, 200}, image); }), price);
}

TEST(SlowScreen, AReadOfMemoryDoesNot) {
  // Only the screen pays: a bitmap of the program's own reads at memory speed.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  HGDIOBJ old = SelectObject(memory, bitmap);
  EXPECT_LT(Shortest([&] { GetPixel(memory, 1, 1); }), PriceMs());
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace
