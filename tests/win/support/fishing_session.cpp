/*
 * Runs a whole game from outside: Open starts Trawlex and the pond, Choose picks the window and
 * key mode, and Fish starts fishing and waits until a press shows in the pond's log. Open must
 * succeed first, since the other methods use the two windows it stores.
 */
#include "support/fishing_session.h"

#include <gtest/gtest.h>

#include "pond_geometry.h"
#include "support/trawlex_program.h"
#include "support/wait_until.h"
#include "trawlex_driver.h"
#include "ui/control_ids.h"
#include "ui/status_texts.h"

namespace {

constexpr unsigned kSearchMs = 20000;

}  // namespace

int Presses(const PondSession& pond) { return CountIn(pond.Log(), " key "); }

std::vector<RecordedMessage> InputTo(RecordingWindow& window) {
  return Only(window.Messages(), {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR,
                                  WM_LBUTTONDOWN, WM_LBUTTONUP});
}

void FishingSession::Open(const std::wstring& pondOptions) {
  // Trawlex first, as a player has it open before the fish bites.
  ASSERT_TRUE(program.Start()) << program.WhyNoWindow();
  trawlex = program.window;
  std::string error;
  ASSERT_TRUE(pond.Start(pondOptions, error)) << error;
}

void FishingSession::Choose(int mode) {
  ASSERT_GE(ChooseGameWindow(trawlex, L"Lineage II - Pond"), 0);
  ChooseKeyMode(trawlex, mode);
}

void FishingSession::Fish(int mode) {
  // A fatal failure inside Choose returns only from Choose; this wrapper makes Fish stop as well.
  ASSERT_NO_FATAL_FAILURE(Choose(mode));
  ASSERT_EQ(StartAndWait(trawlex, kSearchMs), status_text::kFishing);
  // The log may already hold presses, so the wait is for a higher count: with 3 logged here, the
  // fourth ends it.
  const int before = Presses(pond);
  ASSERT_TRUE(WaitFor([&] { return Presses(pond) > before; }, 10000)) << pond.Log();
}

void FishingSession::CaptureClickPointsOnThePond() {
  ParkTrawlexAtTheRightEdge(trawlex);
  for (int cell = 0; cell < pond::kSkillCount; ++cell) {
    // The button centres are client coordinates, so they are turned into screen coordinates at the
    // pond's present place. Moving the pond afterwards would leave the captured points behind.
    POINT p{pond::kSkillButtons[cell].Centre().x, pond::kSkillButtons[cell].Centre().y};
    ClientToScreen(pond.window, &p);
    ASSERT_TRUE(CaptureClickPoint(trawlex, cell, p)) << "cell " << cell;
  }
  SetTicked(trawlex, control_id::CB3, false);
}

namespace {

std::string Named(HWND window, const FishingSession& s) {
  if (!window) return "none";
  if (window == s.pond.window) return "the pond";
  if (window == s.trawlex) return "Trawlex";
  return (::testing::Message() << window << " of class " << ClassOf(window)).GetString();
}

}  // namespace

std::string FishingSession::Situation(std::size_t from) const {
  POINT cursor{};
  GetCursorPos(&cursor);
  POINT origin{0, 0};
  ClientToScreen(pond.window, &origin);
  ::testing::Message m;
  m << "status: " << StatusText(trawlex) << "\nin front: " << Named(GetForegroundWindow(), *this);
  m << "\ncursor: " << cursor.x << "," << cursor.y;
  m << "\npond's client area at: " << origin.x << "," << origin.y;
  // from must not lie beyond the end of the log, or substr throws.
  m << "\npond log:\n" << pond.Log().substr(from);
  return m.GetString();
}

RECT FishingSession::PondRect() const {
  RECT r{};
  GetWindowRect(pond.window, &r);
  return r;
}
