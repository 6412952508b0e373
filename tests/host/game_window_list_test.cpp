// Which windows the window list offers, and the handle table beside it.
#include "ui/game_window_list.h"

#include <gtest/gtest.h>

namespace {

// Passed to ListGameWindows as the program's own window, which the list leaves out even when its
// title matches.
constexpr WindowHandle kApp = 0x100;

// The zero is the owner: these windows belong to no other window, which the list requires.
TopLevelWindow Visible(WindowHandle h, std::wstring title) {
  return {h, true, 0, std::move(title)};
}

// Entries and slots as one text, "title@handle" per listed window, for short checks.
std::vector<std::wstring> Listed(const GameWindowList& list) {
  std::vector<std::wstring> out;
  // Titles set the count, because slots can run on past the last entry. Handles come out in
  // decimal, so 0x12 reads as @18.
  for (std::size_t i = 0; i < list.titles.size(); ++i)
    out.push_back(list.titles[i] + L"@" + std::to_wstring(list.slots[i]));
  return out;
}

// An unused slot must read 0, so an index past the last title never yields a window handle.
void ExpectSlotsAfterEntriesEmpty(const GameWindowList& list) {
  for (std::size_t i = list.titles.size(); i < list.slots.size(); ++i)
    EXPECT_EQ(list.slots[i], 0u) << "slot " << i;
}

TEST(ListGameWindows, TitlesHoldingTheName_InZOrder) {
  const std::vector<TopLevelWindow> windows = {
      Visible(0x11, L"Notepad"),
      Visible(0x12, L"Lineage II"),
      Visible(0x13, L"Lineage II - Aden"),
      Visible(0x14, L"lineage ii"),
      Visible(0x15, L"Client: Lineage II (2)"),
      Visible(0x16, L"LINEAGE II"),
      Visible(0x17, L"Lineage I"),
      Visible(kApp, L"Lineage II"),       // the program's own application window
      {0x18, false, 0, L"Lineage II"},    // invisible
      {0x19, true, 0x12, L"Lineage II"},  // owned, e.g. a dialog of the game
      Visible(0x1A, L""),
  };
  const GameWindowList list = ListGameWindows(windows, kApp, L"Lineage II");
  // Handles 0x12, 0x13 and 0x15 remain, in the order given. 0x14 and 0x16 hold the name in another
  // case, and 0x17 lacks its last letter.
  EXPECT_EQ(Listed(list), (std::vector<std::wstring>{L"Lineage II@18", L"Lineage II - Aden@19",
                                                     L"Client: Lineage II (2)@21"}));
  ExpectSlotsAfterEntriesEmpty(list);

  // The same windows, the same list.
  EXPECT_EQ(Listed(ListGameWindows(windows, kApp, L"Lineage II")), Listed(list));
  // The name is compared as it is written.
  EXPECT_EQ(Listed(ListGameWindows(windows, kApp, L"lineage ii")),
            std::vector<std::wstring>{L"lineage ii@20"});
  EXPECT_TRUE(ListGameWindows(windows, kApp, L"Aion").titles.empty());
}

// An empty name matches every title, even an empty one, so only visibility, ownership and the
// program's own handle still filter: 0x21 and 0x24 remain.
TEST(ListGameWindows, EmptyName_EveryVisibleUnownedWindow_UntitledToo) {
  const std::vector<TopLevelWindow> windows = {
      Visible(0x21, L""),
      {0x22, false, 0, L""},
      Visible(kApp, L"Trawlex v.1.0"),
      {0x23, true, kApp, L"Trawlex"},  // the main window, owned by the application window
      Visible(0x24, L"Desktop"),
  };
  const GameWindowList list = ListGameWindows(windows, kApp, L"");
  EXPECT_EQ(Listed(list), (std::vector<std::wstring>{L"@33", L"Desktop@36"}));
  ExpectSlotsAfterEntriesEmpty(list);
}

// The cut comes before the name test. In 0x31 the name would end at character 260, so the cut
// leaves only part of it and the window is not listed by name. 0x33 has 262 characters and is cut
// to the same text as 0x32, yet both stay listed, each with its own handle.
TEST(ListGameWindows, ALongTitleIsCutTo255_ForTheTestAndTheEntry) {
  const std::wstring exact = std::wstring(245, L'b') + L"Lineage II";  // 255 characters
  const std::vector<TopLevelWindow> windows = {
      Visible(0x31, std::wstring(250, L'a') + L"Lineage II"),  // the name ends past 255
      Visible(0x32, exact),
      Visible(0x33, exact + L" - Aden"),
  };
  const GameWindowList named = ListGameWindows(windows, kApp, L"Lineage II");
  EXPECT_EQ(named.titles, (std::vector<std::wstring>{exact, exact}));
  EXPECT_EQ(named.slots[0], 0x32u);
  EXPECT_EQ(named.slots[1], 0x33u);

  // Without a name to match, 0x31 is listed too, and its entry shows the cut: 250 letters and the
  // first five of the name.
  const GameWindowList all = ListGameWindows(windows, kApp, L"");
  ASSERT_EQ(all.titles.size(), 3u);
  EXPECT_EQ(all.titles[0], std::wstring(250, L'a') + L"Linea");
}

TEST(ListGameWindows, AtMost31_EntryAndSlotStayInStep) {
  std::vector<TopLevelWindow> windows;
  for (WindowHandle h = 1; h <= 40; ++h) {
    windows.push_back(Visible(h, L"Lineage II #" + std::to_wstring(h)));
    // A hidden window follows each visible one, so a slot spent on a skipped window would break
    // the match between index and handle checked below.
    windows.push_back({1000 + h, false, 0, L"Lineage II hidden"});
  }
  const GameWindowList list = ListGameWindows(windows, kApp, L"Lineage II");
  // Of the 40 visible windows the first 31 are kept, so numbers 32 to 40 are dropped.
  ASSERT_EQ(list.titles.size(), 31u);
  for (std::size_t i = 0; i < 31; ++i) {
    // Handles start at 1, so entry 0 belongs to window 1 and entry 30 to window 31.
    EXPECT_EQ(list.slots[i], i + 1);
    EXPECT_EQ(list.titles[i], L"Lineage II #" + std::to_wstring(i + 1));
  }
}

}  // namespace
