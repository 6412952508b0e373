// Finding the first pixel of a colour in a copied part of the desktop, in the
// order of a column-by-column scan.
#include "core/color_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace {

constexpr Color kBar = 0xFCB300;
constexpr Color kOther = 0x123456;

ScreenImage Image(ScreenRect rect, std::vector<std::pair<Point, Color>> set = {}) {
  ScreenImage image{rect,
                    std::vector<Color>(static_cast<std::size_t>(rect.width) * rect.height, kOther)};
  for (const auto& [p, c] : set)
    image.pixels[static_cast<std::size_t>(p.y - rect.top) * rect.width + (p.x - rect.left)] = c;
  return image;
}

std::string Show(std::optional<Point> p) {
  return p ? "(" + std::to_string(p->x) + ", " + std::to_string(p->y) + ")" : "none";
}

TEST(FindFirstInColumnOrder, LeftmostColumnFirst_ThenTopmostInIt) {
  const ScreenRect screen{0, 0, 64, 600};
  struct {
    const char* what;
    std::vector<std::pair<Point, Color>> set;
    std::optional<Point> match;
  } const cases[] = {
      {"a column further left wins over a row further up",
       {{{10, 500}, kBar}, {{11, 20}, kBar}},
       Point{10, 500}},
      {"two in one column: the upper", {{{10, 500}, kBar}, {{10, 300}, kBar}}, Point{10, 300}},
      {"a later row reaching further left still wins",
       {{{40, 2}, kBar}, {{30, 100}, kBar}, {{5, 599}, kBar}, {{5, 598}, kBar}},
       Point{5, 598}},
      {"the corners", {{{0, 0}, kBar}, {{63, 599}, kBar}}, Point{0, 0}},
      {"the last pixel alone", {{{63, 599}, kBar}}, Point{63, 599}},
      {"column 0, bottom row", {{{0, 599}, kBar}, {{1, 0}, kBar}}, Point{0, 599}},
      {"no pixel of the colour", {}, std::nullopt},
      {"all 32 bits count", {{{3, 3}, 0x01FCB300}, {{4, 4}, 0xFCB301}}, std::nullopt},
      {"unreadable pixels never are the colour", {{{3, 3}, kInvalidColor}}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Show(FindFirstInColumnOrder(Image(screen, c.set), kBar)), Show(c.match)) << c.what;
}

// The scan walks rows for speed; it must answer as a column walk does.
TEST(FindFirstInColumnOrder, AgreesWithAColumnByColumnWalk) {
  std::mt19937 random(20261213);
  for (int round = 0; round < 300; ++round) {
    const ScreenRect rect{-7, 3, 1 + static_cast<int>(random() % 40),
                          1 + static_cast<int>(random() % 40)};
    ScreenImage image = Image(rect);
    const int count = static_cast<int>(random() % 6);
    for (int i = 0; i < count; ++i) image.pixels[random() % image.pixels.size()] = kBar;
    std::optional<Point> expected;
    for (int x = 0; x < rect.width && !expected; ++x)
      for (int y = 0; y < rect.height && !expected; ++y)
        if (image.pixels[static_cast<std::size_t>(y) * rect.width + x] == kBar)
          expected = Point{rect.left + x, rect.top + y};
    ASSERT_EQ(Show(FindFirstInColumnOrder(image, kBar)), Show(expected)) << "round " << round;
  }
}

TEST(FindFirstInColumnOrder, AnswersInDesktopCoordinates) {
  // A monitor left of and above the primary screen: the image starts at negative
  // coordinates, and its first columns are searched first.
  const ScreenRect screen{-1280, -200, 3200, 1280};
  EXPECT_EQ(Show(FindFirstInColumnOrder(Image(screen, {{{-1280, -200}, kBar}}), kBar)),
            "(-1280, -200)");
  EXPECT_EQ(
      Show(FindFirstInColumnOrder(Image(screen, {{{-3, 700}, kBar}, {{100, -150}, kBar}}), kBar)),
      "(-3, 700)");
  // A strip further right.
  EXPECT_EQ(Show(FindFirstInColumnOrder(Image({512, 0, 256, 1080}, {{{700, 40}, kBar}}), kBar)),
            "(700, 40)");
}

TEST(FindFirstInColumnOrder, EmptyOrShortImageHasNoMatch) {
  EXPECT_EQ(FindFirstInColumnOrder(ScreenImage{{0, 0, 0, 1080}, {}}, kBar), std::nullopt);
  EXPECT_EQ(FindFirstInColumnOrder(ScreenImage{{0, 0, 4, 0}, {}}, kBar), std::nullopt);
  // Fewer pixels than the rectangle holds: nothing is read past them.
  EXPECT_EQ(FindFirstInColumnOrder(ScreenImage{{0, 0, 4, 4}, {kBar, kBar}}, kBar), std::nullopt);
}

}  // namespace
