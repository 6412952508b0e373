// The search Start runs for the fish HP bar, over the fake's scripted desktop,
// and the watch point taken from its match.
#include "ui/hp_bar_search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_contract.h"
#include "fake_platform.h"

namespace {

constexpr Color kBar = game::kHpBarColor;

std::string Show(const HpBarSearchResult& r) {
  return std::string(r.found ? "found" : "none") + " (" + std::to_string(r.pos.x) + ", " +
         std::to_string(r.pos.y) + ")";
}

std::string Capture(int left, int top, int width, int height) {
  return "CaptureScreen(" + std::to_string(left) + ", " + std::to_string(top) + ", " +
         std::to_string(width) + ", " + std::to_string(height) + ")";
}

// The strips that cover the screen from its left edge up to and including the
// column lastX, each at most kHpBarStripWidth wide, without gap or overlap.
std::vector<std::string> Strips(int left, int top, int width, int height, int lastX) {
  std::vector<std::string> out;
  for (int x = left; x <= lastX && x < left + width; x += kHpBarStripWidth)
    out.push_back(Capture(x, top, std::min(kHpBarStripWidth, left + width - x), height));
  return out;
}

class HpBarSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Reset();
    fake::SetBackground(0x203040);
  }
};

TEST_F(HpBarSearch, FirstColumnWithTheColour_TopmostInIt) {
  fake::SetPixel({10, 500}, kBar);
  fake::SetPixel({11, 20}, kBar);
  fake::SetPixel({10, 700}, kBar);
  EXPECT_EQ(Show(FindHpBar(kBar)), "found (10, 500)");
  // Only the first strip was copied.
  EXPECT_EQ(fake::Calls("CaptureScreen"),
            std::vector<std::string>{Capture(0, 0, kHpBarStripWidth, 1080)});
  EXPECT_EQ(fake::ScreenReads(), 1u);
}

TEST_F(HpBarSearch, ABarNearTheRightEdge_StripsInOrderUpToIt) {
  fake::SetRow({1700, 900}, 211, kBar);
  EXPECT_EQ(Show(FindHpBar(kBar)), "found (1700, 900)");
  EXPECT_EQ(fake::Calls("CaptureScreen"), Strips(0, 0, 1920, 1080, 1700));
}

TEST_F(HpBarSearch, AcrossAStripBoundary_TheLeftStripWins) {
  fake::SetPixel({kHpBarStripWidth, 0}, kBar);
  fake::SetPixel({kHpBarStripWidth - 1, 1079}, kBar);
  EXPECT_EQ(Show(FindHpBar(kBar)), "found (" + std::to_string(kHpBarStripWidth - 1) + ", 1079)");
  fake::Reset();
  fake::SetPixel({kHpBarStripWidth, 0}, kBar);
  EXPECT_EQ(Show(FindHpBar(kBar)), "found (" + std::to_string(kHpBarStripWidth) + ", 0)");
}

TEST_F(HpBarSearch, NoBar_EveryColumnCopiedOnce_PositionPastTheEnd) {
  fake::SetScreenSize(1000, 700);
  fake::SetPixel({400, 300}, game::kOldHpBarColor);  // the other client's colour
  EXPECT_EQ(Show(FindHpBar(kBar)), "none (1001, 701)");
  EXPECT_EQ(fake::Calls("CaptureScreen"), Strips(0, 0, 1000, 700, 999));
  EXPECT_EQ(Show(FindHpBar(game::kOldHpBarColor)), "found (400, 300)");
}

TEST_F(HpBarSearch, MonitorsLeftOfAndAboveThePrimary_AreSearchedFirst) {
  // A 1280 x 1024 monitor left of a 1920 x 1080 primary, 300 pixels higher.
  fake::SetScreenOrigin(-1280, -300);
  fake::SetScreenSize(3200, 1380);
  fake::SetPixel({50, 50}, kBar);
  fake::SetPixel({-1000, -100}, kBar);
  EXPECT_EQ(Show(FindHpBar(kBar)), "found (-1000, -100)");
  EXPECT_EQ(fake::Calls("CaptureScreen").front(), Capture(-1280, -300, kHpBarStripWidth, 1380));

  fake::Reset();
  fake::SetScreenOrigin(-1280, -300);
  fake::SetScreenSize(3200, 1380);
  EXPECT_EQ(Show(FindHpBar(kBar)), "none (1921, 1081)");
  EXPECT_EQ(fake::Calls("CaptureScreen"), Strips(-1280, -300, 3200, 1380, 1919));
  // The rightmost column and the bottom row are searched too.
  fake::SetPixel({1919, 1079}, kBar);
  EXPECT_EQ(Show(FindHpBar(kBar)), "found (1919, 1079)");
}

TEST(WatchPointFor, AboveTheBar_ByTheClientsOffset) {
  struct {
    Point bar;
    bool oldClient;
    Point watch;
  } const cases[] = {
      {{100, 700}, false, {300, 460}},
      {{100, 700}, true, {300, 480}},
      // Near the top the point lies above the desktop and is kept so.
      {{5, 0}, false, {205, -240}},
      {{5, 239}, false, {205, -1}},
      {{5, 219}, true, {205, -1}},
      {{5, 220}, true, {205, 0}},
      {{-1000, -100}, false, {-800, -340}},
  };
  for (const auto& c : cases) {
    const Point w = game::WatchPointFor(c.bar, c.oldClient);
    EXPECT_TRUE(w == c.watch) << c.bar.x << "," << c.bar.y << (c.oldClient ? " old" : "")
                              << " gave " << w.x << "," << w.y;
  }
}

}  // namespace
