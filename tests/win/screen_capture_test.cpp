// Copying the desktop in one go, against pixel-by-pixel reads of the same screen,
// and the HP-bar search Start runs, over bars painted on the test display.
#include "platform/screen_capture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "core/game_contract.h"
#include "fishing/hp_bar_search.h"
#include "platform/screen.h"
#include "support/pond_session.h"
#include "support/recording_window.h"
#include "support/wait_until.h"

namespace {

Color At(const ScreenImage& image, Point p) {
  return image.pixels[static_cast<std::size_t>(p.y - image.rect.top) * image.rect.width +
                      (p.x - image.rect.left)];
}

// Opens a window of one colour and waits (bounded) until the screen shows it.
void Paint(RecordingWindow& window, RECT rect, COLORREF color) {
  window.Open(L"painted", rect, color);
  ASSERT_TRUE(WaitUntil(
      [&] {
        return platform::ReadScreenPixel({rect.left, rect.top}) == color &&
               platform::ReadScreenPixel({rect.right - 1, rect.bottom - 1}) == color;
      },
      5000));
}

// Every pixel of the image, compared with a pixel read of the same point.
void ExpectSameAsPixelReads(const ScreenImage& image, int step = 1) {
  int differences = 0;
  for (int y = 0; y < image.rect.height; y += step) {
    for (int x = 0; x < image.rect.width; x += step) {
      const Point p{image.rect.left + x, image.rect.top + y};
      const Color read = platform::ReadScreenPixel(p);
      if (At(image, p) != read && ++differences <= 5)
        ADD_FAILURE() << std::hex << "at " << std::dec << p.x << "," << p.y << std::hex
                      << " copied 0x" << At(image, p) << ", read 0x" << read;
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(CaptureScreen, GivesThePaintedColoursAtTheirPlaces) {
  // Three windows whose colours differ in every channel, so a mix-up of red and
  // blue, or of rows, shows.
  RecordingWindow a, b, c;
  Paint(a, RECT{200, 150, 260, 190}, RGB(0x12, 0x9A, 0xE4));
  Paint(b, RECT{260, 150, 300, 190}, RGB(0xE4, 0x12, 0x9A));
  Paint(c, RECT{200, 190, 300, 230}, RGB(0x01, 0x02, 0x03));
  ScreenImage image;
  platform::CaptureScreen({190, 140, 120, 100}, image);
  ASSERT_EQ(image.pixels.size(), 120u * 100u);
  EXPECT_EQ(At(image, {200, 150}), RGB(0x12, 0x9A, 0xE4));
  EXPECT_EQ(At(image, {259, 189}), RGB(0x12, 0x9A, 0xE4));
  EXPECT_EQ(At(image, {260, 150}), RGB(0xE4, 0x12, 0x9A));
  EXPECT_EQ(At(image, {299, 189}), RGB(0xE4, 0x12, 0x9A));
  EXPECT_EQ(At(image, {200, 190}), RGB(0x01, 0x02, 0x03));
  EXPECT_EQ(At(image, {299, 229}), RGB(0x01, 0x02, 0x03));
  ExpectSameAsPixelReads(image);
}

TEST(CaptureScreen, PointsOffTheScreenAreUnreadable) {
  RecordingWindow corner;
  const ScreenRect screen = platform::VirtualScreenRect();
  const int right = screen.left + screen.width;
  const int bottom = screen.top + screen.height;
  Paint(corner, RECT{right - 30, bottom - 20, right, bottom}, RGB(0x40, 0x80, 0xC0));
  for (ScreenRect rect :
       {ScreenRect{screen.left - 20, screen.top - 10, 60, 40},
        ScreenRect{right - 40, bottom - 30, 70, 50}, ScreenRect{right + 5, 10, 20, 20}}) {
    ScreenImage image;
    platform::CaptureScreen(rect, image);
    ExpectSameAsPixelReads(image);
  }
  ScreenImage image;
  platform::CaptureScreen({right - 40, bottom - 30, 70, 50}, image);
  EXPECT_EQ(At(image, {right - 1, bottom - 1}), RGB(0x40, 0x80, 0xC0));
  EXPECT_EQ(At(image, {right, bottom - 1}), kInvalidColor);
  EXPECT_EQ(At(image, {right - 1, bottom}), kInvalidColor);
}

TEST(CaptureScreen, TheWholeScreenAsPixelReadsSeeIt) {
  RecordingWindow a;
  Paint(a, RECT{500, 400, 700, 500}, RGB(0x33, 0x66, 0x99));
  ScreenImage image;
  platform::CaptureScreen(platform::VirtualScreenRect(), image);
  EXPECT_EQ(At(image, {600, 450}), RGB(0x33, 0x66, 0x99));
  ExpectSameAsPixelReads(image, 23);
}

TEST(CaptureScreen, LeavesNoGdiObjectBehind) {
  ScreenImage image;
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (before != 0) {
    for (int i = 0; i < 50; ++i) platform::CaptureScreen({0, 0, 300, 200}, image);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
    return;
  }
  // Wine does not count GDI objects: copy more often than the handle table could
  // hold, were a bitmap and a memory context left behind each time; a leak shows
  // as copies that fail.
  RecordingWindow patch;
  Paint(patch, RECT{40, 40, 44, 44}, RGB(0x21, 0x43, 0x65));
  for (int i = 0; i < 70000; ++i) {
    platform::CaptureScreen({40, 40, 4, 4}, image);
    ASSERT_EQ(image.pixels[15], RGB(0x21, 0x43, 0x65)) << "copy " << i << " failed";
  }
}

// The row copy keeps its memory between copies: rows of other lengths, rows
// partly off the screen, and the screen changing between two copies of one row
// still give what pixel reads give, and its GDI objects do not grow.
TEST(CaptureScreenRow, AsPixelReadsSeeIt_WhateverTheRowsBefore) {
  RecordingWindow a, b;
  Paint(a, RECT{300, 300, 420, 310}, RGB(0x12, 0x9A, 0xE4));
  const ScreenRect screen = platform::VirtualScreenRect();
  const int right = screen.left + screen.width;
  const struct {
    Point left;
    std::int32_t count;
  } rows[] = {{{290, 305}, 211},        {{290, 305}, 40},
              {{290, 305}, 316},        {{screen.left - 30, 305}, 100},
              {{right - 50, 305}, 120}, {{290, 305}, 211}};
  const DWORD objects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int round = 0; round < 2; ++round) {
    for (const auto& r : rows) {
      std::vector<Color> row(static_cast<std::size_t>(r.count), 0x123456);
      platform::CaptureScreenRow(r.left, r.count, row.data());
      for (std::int32_t x = 0; x < r.count; ++x) {
        const Point p{r.left.x + x, r.left.y};
        ASSERT_EQ(row[static_cast<std::size_t>(x)], platform::ReadScreenPixel(p))
            << "round " << round << ", row from " << r.left.x << " of " << r.count << ", at "
            << p.x;
      }
    }
    // Between the rounds the screen changes under the same rows.
    if (round == 0) Paint(b, RECT{330, 300, 360, 310}, RGB(0xE4, 0x12, 0x9A));
  }
  // Wine counts none; Windows one memory DC and one bitmap more at most.
  if (objects != 0) {
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objects + 2);
  }
}

TEST(FindHpBar, FindsThePaintedBarsLeftEnd) {
  const ScreenRect screen = platform::VirtualScreenRect();
  const int right = screen.left + screen.width;
  const int bottom = screen.top + screen.height;
  // Near the right edge, past the first strips.
  RecordingWindow bar;
  const Point end{right - 250, bottom / 2};
  Paint(bar, RECT{end.x, end.y, end.x + 211, end.y + 8}, game::kHpBarColor);
  HpBarSearchResult r = FindHpBar(game::kHpBarColor);
  EXPECT_TRUE(r.found);
  EXPECT_TRUE(r.pos == end) << r.pos.x << "," << r.pos.y;

  // A bar-coloured pixel further left but lower wins: columns come first.
  RecordingWindow dot;
  const Point left{screen.left + 300, bottom - 5};
  Paint(dot, RECT{left.x, left.y, left.x + 1, left.y + 1}, game::kHpBarColor);
  r = FindHpBar(game::kHpBarColor);
  EXPECT_TRUE(r.found);
  EXPECT_TRUE(r.pos == left) << r.pos.x << "," << r.pos.y;

  // The other client's colour is nowhere.
  r = FindHpBar(game::kOldHpBarColor);
  EXPECT_FALSE(r.found);
  EXPECT_TRUE(r.pos == (Point{right + 1, bottom + 1})) << r.pos.x << "," << r.pos.y;
}

TEST(FindHpBar, FindsThePondsBar) {
  for (const bool old : {false, true}) {
    PondSession pond;
    std::string error;
    ASSERT_TRUE(
        pond.Start(std::wstring(L"--hooked --pos 380 120") + (old ? L" --old-client" : L""), error))
        << error;
    const Color color = old ? game::kOldHpBarColor : game::kHpBarColor;
    ASSERT_TRUE(WaitUntil([&] { return platform::ReadScreenPixel(pond.bar) == color; }, 10000));
    const HpBarSearchResult r = FindHpBar(color);
    EXPECT_TRUE(r.found);
    EXPECT_TRUE(r.pos == pond.bar) << r.pos.x << "," << r.pos.y << (old ? " old client" : "");
  }
}

}  // namespace
