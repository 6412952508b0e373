// Choosing the game window in the real Trawlex.exe, driven from outside: the list
// and what a choice from it sets, and Ctrl+A over a point.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/plain_windows.h"
#include "support/trawlex_program.h"
#include "trawlex_driver.h"
#include "ui/control_ids.h"
#include "ui/status_texts.h"

namespace {

// The handle is cut to its low 32 bits and written in decimal, so 0x1A2B gives "ID окна - 6699".
// Windows keeps only 32 significant bits in a window handle, so the cut loses nothing in a 64-bit
// build.
std::wstring IdLabelFor(HWND h) {
  return L"ID окна - " +
         std::to_wstring(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(h)));
}

// One running program serves the whole suite, so ticked boxes, the chosen target and the list
// carry over from test to test. A test must set what it depends on; only the name filter is put
// back after each.
class WindowSelection : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    program = new TrawlexProgram;
    ASSERT_TRUE(program->Start());
  }
  static void TearDownTestSuite() {
    // EXPECT rather than ASSERT, so the delete below still runs when the check fails.
    EXPECT_EQ(program->Close(), 0);
    delete program;
  }
  void SetUp() override {
    ASSERT_NE(program->window, nullptr);
    trawlex = program->window;
  }
  // Runs after a failed ASSERT too, so a test that changed the filter cannot spoil the list for
  // the next one.
  void TearDown() override { SetWindowNameFilter(trawlex, L"Lineage II"); }

  // The ID label shows the chosen window once the timer has ticked.
  bool ShowsTarget(HWND h) {
    return WaitFor(
        [&] { return ControlText(TrawlexControl(trawlex, control_id::LabelID)) == IdLabelFor(h); },
        3000);
  }

  static TrawlexProgram* program;
  HWND trawlex = nullptr;
};
TrawlexProgram* WindowSelection::program = nullptr;

TEST_F(WindowSelection, ListHoldsTheMatchingWindowsInZOrderAndAChoiceSetsTheTarget) {
  PlainWindows w;
  HWND exact = w.Make(L"Lineage II", true);
  HWND begins = w.Make(L"Lineage II - client 2", true);
  HWND middle = w.Make(L"My Lineage II", true);
  w.Make(L"lineage ii", true);               // small letters: not listed
  w.Make(L"Lineage II hidden", false);       // invisible
  w.Make(L"Lineage II owned", true, exact);  // owned
  for (HWND h : w.made) ASSERT_NE(h, nullptr);
  // From the top: middle, exact, begins.
  ToTop(begins);
  ToTop(exact);
  ToTop(middle);

  // This order is neither that of creation nor its reverse, so it can only come from the raising
  // above.
  const std::vector<std::wstring> expected{L"My Lineage II", L"Lineage II",
                                           L"Lineage II - client 2"};
  EXPECT_EQ(OpenWindowList(trawlex), expected);
  // Opened a second time with nothing changed: the same.
  CloseWindowList(trawlex);
  // A refill that appended instead of replacing would give six entries here.
  EXPECT_EQ(OpenWindowList(trawlex), expected);

  ChooseListEntry(trawlex, 2);
  // Read without waiting: ChooseListEntry sends its notification and returns once the program has
  // handled it.
  EXPECT_EQ(StatusText(trawlex), status_text::kWindowChosen);
  EXPECT_TRUE(ShowsTarget(begins));
  ChooseListEntry(trawlex, 0);
  EXPECT_TRUE(ShowsTarget(middle));

  // A refill leaves the target and empties the shown text.
  EXPECT_EQ(OpenWindowList(trawlex).size(), 3u);
  EXPECT_EQ(ControlText(TrawlexControl(trawlex, control_id::L2Proc)), L"");
  CloseWindowList(trawlex);
  EXPECT_TRUE(ShowsTarget(middle));
}

TEST_F(WindowSelection, EmptyNameListsUntitledWindowsButNotTheProgramsOwn) {
  PlainWindows w;
  HWND untitled = w.Make(L"", true);
  ToTop(untitled);
  SetWindowNameFilter(trawlex, L"");
  const std::vector<std::wstring> entries = OpenWindowList(trawlex);
  CloseWindowList(trawlex);
  // Stops the test here, as front() on an empty vector is undefined.
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front(), L"");
  for (const std::wstring& e : entries) EXPECT_NE(e, L"Trawlex v.1.0");
}

TEST_F(WindowSelection, MoreThan31MatchingWindowsListTheTopmost31InStep) {
  PlainWindows w;
  std::vector<HWND> made;
  for (int i = 0; i < 33; ++i) made.push_back(w.Make(L"Lineage II #" + std::to_wstring(i), true));
  // Topmost first, the windows now run from #32 down to #0; 31 entries reach #2, and #1 and #0
  // fall off the end.
  for (HWND h : made) ToTop(h);  // the last made is topmost
  const std::vector<std::wstring> entries = OpenWindowList(trawlex);
  ASSERT_EQ(entries.size(), 31u);
  EXPECT_EQ(entries.front(), L"Lineage II #32");
  EXPECT_EQ(entries.back(), L"Lineage II #2");
  // Index 30 is the last entry, where a shift between the titles and the windows behind them would
  // show.
  ChooseListEntry(trawlex, 30);
  EXPECT_TRUE(ShowsTarget(made[2]));
}

TEST_F(WindowSelection, CtrlAOverAPointWritesItIntoTheTickedCellsOnly) {
  PlainWindows w;
  HWND under = w.Make(L"Under the mouse", true, nullptr, {20, 500, 220, 600});
  ToTop(under);
  for (int box : {control_id::CB0, control_id::CB1, control_id::CB2, control_id::CB3})
    SetTicked(trawlex, box, box == control_id::CB1 || box == control_id::CB3);
  // before[1] belongs to cell 2, not cell 1.
  const std::wstring before[2] = {ClickPointX(trawlex, 0), ClickPointX(trawlex, 2)};

  ASSERT_TRUE(PressCtrlAAt(trawlex, {57, 543}));
  // PressCtrlAAt returns once the keys are queued, so the labels have to be polled for the result.
  ASSERT_TRUE(WaitFor([&] { return ClickPointX(trawlex, 1) == L"57"; }, 5000));
  EXPECT_EQ(ClickPointY(trawlex, 1), L"543");
  EXPECT_EQ(ClickPointX(trawlex, 3), L"57");
  EXPECT_EQ(ClickPointY(trawlex, 3), L"543");
  EXPECT_EQ(ClickPointX(trawlex, 0), before[0]);
  EXPECT_EQ(ClickPointY(trawlex, 0), L"0");
  EXPECT_EQ(ClickPointX(trawlex, 2), before[1]);
  EXPECT_EQ(ClickPointY(trawlex, 2), L"0");
  EXPECT_EQ(StatusText(trawlex), status_text::kWindowChosen);
  EXPECT_TRUE(ShowsTarget(under));
  for (int box : {control_id::CB1, control_id::CB3}) SetTicked(trawlex, box, false);
}

}  // namespace
