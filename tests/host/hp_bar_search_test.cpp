// The search Start runs for the fish HP bar, over the fake's scripted desktop,
// and the watch point taken from its match.
#include "fishing/hp_bar_search.h"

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

// The strips a search over cheap reads copies, from the screen's left edge up to
// and including the column lastX: the first strip, then strips of at most
// kHpBarStripWidth, without gap or overlap.
std::vector<std::string> Strips(int left, int top, int width, int height, int lastX) {
  std::vector<std::string> out{Capture(left, top, kProbeColumns, height)};
  for (int x = left + kProbeColumns; x <= lastX && x < left + width; x += kHpBarStripWidth)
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
  // Only the first strips were copied: the first column, then one strip of three
  // cheap reads.
  EXPECT_EQ(fake::Calls("CaptureScreen"), Strips(0, 0, 1920, 1080, 11));
  EXPECT_EQ(fake::ScreenReads(), 4u);
}

TEST_F(HpBarSearch, CheapReads_ABarNearTheRightEdge_StripsInOrderUpToIt) {
  fake::SetRow({1700, 900}, 211, kBar);
  EXPECT_EQ(Show(FindHpBar(kBar)), "found (1700, 900)");
  const auto strips = Strips(0, 0, 1920, 1080, 1700);
  EXPECT_EQ(fake::Calls("CaptureScreen"), strips);
  // A strip of 128 x 1080 takes three cheap reads.
  EXPECT_EQ(fake::ScreenReads(), 1 + 3 * (strips.size() - 1));
}

TEST_F(HpBarSearch, AcrossAStripBoundary_TheLeftStripWins) {
  for (int boundary : {kProbeColumns, kProbeColumns + kHpBarStripWidth}) {
    for (std::int64_t cost : {0, 16}) {
      fake::Reset();
      fake::SetScreenReadCost(cost);
      fake::SetPixel({boundary, 0}, kBar);
      fake::SetPixel({boundary - 1, 1079}, kBar);
      EXPECT_EQ(Show(FindHpBar(kBar)), "found (" + std::to_string(boundary - 1) + ", 1079)")
          << "read cost " << cost;
      fake::Reset();
      fake::SetScreenReadCost(cost);
      fake::SetPixel({boundary, 0}, kBar);
      EXPECT_EQ(Show(FindHpBar(kBar)), "found (" + std::to_string(boundary) + ", 0)")
          << "read cost " << cost;
    }
  }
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
  EXPECT_EQ(fake::Calls("CaptureScreen").front(), Capture(-1280, -300, kProbeColumns, 1380));

  fake::Reset();
  fake::SetScreenOrigin(-1280, -300);
  fake::SetScreenSize(3200, 1380);
  EXPECT_EQ(Show(FindHpBar(kBar)), "none (1921, 1081)");
  EXPECT_EQ(fake::Calls("CaptureScreen"), Strips(-1280, -300, 3200, 1380, 1919));
  // The rightmost column and the bottom row are searched too.
  fake::SetPixel({1919, 1079}, kBar);
  EXPECT_EQ(Show(FindHpBar(kBar)), "found (1919, 1079)");
}

// Where every read costs a compositor's frame, the first read shows it, and the
// rest of the desktop comes in one more read: at most two, wherever the bar is.
struct CostlyCase {
  const char* name;
  ScreenRect screen;
  Point bar;  // off the screen: no bar
  const char* expected;
  std::uint64_t reads;
};

class HpBarSearchCostlyReads : public HpBarSearch,
                               public ::testing::WithParamInterface<CostlyCase> {};

INSTANTIATE_TEST_SUITE_P(
    Screens, HpBarSearchCostlyReads,
    ::testing::Values(
        CostlyCase{"FullHd_InTheFirstColumn", {0, 0, 1920, 1080}, {0, 540}, "found (0, 540)", 1},
        CostlyCase{"FullHd_NearTheLeftEdge", {0, 0, 1920, 1080}, {20, 540}, "found (20, 540)", 2},
        CostlyCase{
            "FullHd_NearTheRightEdge", {0, 0, 1920, 1080}, {1670, 540}, "found (1670, 540)", 2},
        CostlyCase{"FullHd_LastPixel", {0, 0, 1920, 1080}, {1919, 1079}, "found (1919, 1079)", 2},
        CostlyCase{"FullHd_NoBar", {0, 0, 1920, 1080}, {-1, -1}, "none (1921, 1081)", 2},
        CostlyCase{
            "Uhd_NearTheRightEdge", {0, 0, 3840, 2160}, {3590, 2000}, "found (3590, 2000)", 2},
        CostlyCase{"Uhd_NoBar", {0, 0, 3840, 2160}, {-1, -1}, "none (3841, 2161)", 2},
        CostlyCase{"TwoMonitors_OnTheLeftOne",
                   {-1280, -300, 3200, 1380},
                   {-1000, -100},
                   "found (-1000, -100)",
                   2},
        CostlyCase{"TwoMonitors_OnThePrimary",
                   {-1280, -300, 3200, 1380},
                   {1500, 800},
                   "found (1500, 800)",
                   2},
        CostlyCase{"ThreeUhdMonitors_OnTheRightOne",
                   {-3840, 0, 11520, 2160},
                   {7000, 1000},
                   "found (7000, 1000)",
                   2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(HpBarSearchCostlyReads, AtMostTwoReads) {
  const CostlyCase& c = GetParam();
  fake::SetScreenOrigin(c.screen.left, c.screen.top);
  fake::SetScreenSize(c.screen.width, c.screen.height);
  fake::SetScreenReadCost(16);
  if (c.bar.x >= c.screen.left) fake::SetRow(c.bar, 211, kBar);
  EXPECT_EQ(Show(FindHpBar(kBar)), c.expected);
  EXPECT_EQ(fake::ScreenReads(), c.reads);
  const int first = kProbeColumns;
  std::vector<std::string> copies{Capture(c.screen.left, c.screen.top, first, c.screen.height)};
  if (c.reads == 2)
    copies.push_back(
        Capture(c.screen.left + first, c.screen.top, c.screen.width - first, c.screen.height));
  EXPECT_EQ(fake::Calls("CaptureScreen"), copies);
}

TEST_F(HpBarSearch, TheFirstReadsPriceChoosesTheShape) {
  // Just under the bar of a costly read: strips; at it: the rest in one read.
  const std::size_t strips = Strips(0, 0, 1920, 1080, 1919).size();
  for (const auto& [cost, copies] :
       {std::pair<std::int64_t, std::size_t>{kCostlyReadMs - 1, strips}, {kCostlyReadMs, 2}}) {
    fake::Reset();
    fake::SetScreenReadCost(cost);
    EXPECT_EQ(Show(FindHpBar(kBar)), "none (1921, 1081)");
    EXPECT_EQ(fake::Calls("CaptureScreen").size(), copies) << "read cost " << cost;
  }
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
