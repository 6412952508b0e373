// The whole system as its user meets it: Trawlex.exe beside pond.exe, driven only
// from outside by window messages and real input. The pond is chosen from the
// list, a key mode chosen, Start pressed; two minutes later the pond's summary
// must show fish caught, escapes at twice their HP no more than the game's own
// luck and no cast in mid-fight.
// TRAWLEX_POND_OPTIONS adds options to the pond's command line (as --dpi-aware).
// One longer game plays ten minutes over a slow, jittery network; another five
// minutes of night fish, whose bar turns a colour drawn at random for the run.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "pond_dpi.h"
#include "pond_geometry.h"
#include "support/pond_session.h"
#include "support/trawlex_program.h"
#include "trawlex_driver.h"
#include "ui/control_ids.h"
#include "ui/status_texts.h"

namespace {

// Two minutes, or TRAWLEX_POND_SECONDS for longer games measured by hand.
const unsigned kPondSeconds = [] {
  const char* text = std::getenv("TRAWLEX_POND_SECONDS");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds > 0 ? static_cast<unsigned>(seconds) : 120u;
}();

// The pond's line saying when its first frame could be read off the screen, for
// the record: on a stretched window too, that is well inside its 3 s bound.
std::string ReadyLine(const std::string& log) {
  const auto at = log.find(" ready ");
  if (at == std::string::npos) return "no ready line";
  const std::size_t start = log.rfind('\n', at) + 1;  // 0 on the first line (npos + 1)
  return log.substr(start, log.find('\n', at) - start);
}

void ExpectFishCaught(PondSession& pond, int mode, unsigned seconds = kPondSeconds) {
  PondSummary s;
  ASSERT_TRUE(pond.WaitForSummary((seconds + 30) * 1000, s)) << pond.Log();
  std::printf("pond: %s\n", ReadyLine(pond.Log()).c_str());
  std::printf("mode %d, %u s: %s, caught a minute %.1f\n", mode, seconds,
              endurance::FormatTally(s).c_str(), s.caught * 60.0 / seconds);
  ExpectWellPlayed(s, pond.Log());
}

std::wstring ExtraPondOptions() {
  const char* text = std::getenv("TRAWLEX_POND_OPTIONS");
  return text ? L" " + std::wstring(text, text + std::strlen(text)) : L"";
}

void StartPond(PondSession& pond, int seed, unsigned seconds = kPondSeconds,
               const std::wstring& options = L"") {
  std::string error;
  ASSERT_TRUE(pond.Start(L"--seed " + std::to_wstring(seed) + L" --hooked --duration " +
                             std::to_wstring(seconds) + options + ExtraPondOptions(),
                         error))
      << error;
}

void ChooseThePondAndStart(HWND trawlex, int mode) {
  ASSERT_GE(ChooseGameWindow(trawlex, L"Lineage II - Pond"), 0);
  ChooseKeyMode(trawlex, mode);
  PressStart(trawlex);
  ASSERT_TRUE(WaitForStatus(trawlex, status_text::kFishing, 30000))
      << "status: " << StatusText(trawlex);
  EXPECT_EQ(ButtonCaption(trawlex), button_caption::kStop);
}

TEST(EndToEnd, KeyMode1PlaysThePondForTwoMinutes) {
  // Trawlex first, as a player has it open before the fish bites: on a slow
  // machine its start alone can outlast a fish's fight.
  TrawlexProgram program;
  ASSERT_TRUE(program.Start());
  // Clear of the pond's fishing window and its buttons, as a player keeps it: on
  // a scaled display the stretched pond reaches under the centred window.
  ParkTrawlexAtTheRightEdge(program.window);
  PondSession pond;
  ASSERT_NO_FATAL_FAILURE(StartPond(pond, 21));
  ASSERT_NO_FATAL_FAILURE(ChooseThePondAndStart(program.window, 1));
  ExpectFishCaught(pond, 1);
  EXPECT_EQ(program.Close(), 0);
}

TEST(EndToEnd, MouseEmulatorWithPointsCapturedByCtrlAPlaysThePondForTwoMinutes) {
  // Trawlex reads the cursor and clicks in the screen's own pixels; on a scaled
  // display so must this test, or the points it captures and waits to see shown
  // are the pond's stretched-away logical ones.
  pond::DeclareDpiAware();
  TrawlexProgram program;
  ASSERT_TRUE(program.Start());
  // Clear of the pond's fishing window and its buttons, as a player keeps it: on
  // a scaled display the stretched pond reaches under the centred window.
  ParkTrawlexAtTheRightEdge(program.window);
  PondSession pond;
  ASSERT_NO_FATAL_FAILURE(StartPond(pond, 22));
  HWND trawlex = program.window;
  // The pond's client corner as the pond itself sees it (its log gives the bar's
  // left end): from this DPI-aware side the system maps a stretched window's
  // client points only in part.
  const Point corner{pond.bar.x - pond::kBarLeft.x, pond.bar.y - pond::kBarLeft.y};
  for (int cell = 0; cell < pond::kSkillCount; ++cell) {
    const pond::PondPoint centre = pond::kSkillButtons[cell].Centre();
    const POINT p = pond::InScreenPixels(pond.window, {corner.x + centre.x, corner.y + centre.y});
    ASSERT_TRUE(CaptureClickPoint(trawlex, cell, p)) << "cell " << cell;
  }
  SetTicked(trawlex, control_id::CB3, false);
  ASSERT_NO_FATAL_FAILURE(ChooseThePondAndStart(trawlex, 8));
  ExpectFishCaught(pond, 8);
  EXPECT_EQ(program.Close(), 0);
}

// Ten minutes of the fish players catch for hours, level 24 on a rod of no grade,
// over a slow, jittery network: 150 ms each way and up to 100 ms more, message by
// message, with the bar first shown by the client's timer. Every tick counts.
TEST(EndToEndLong, KeyMode1_Level24UngradedRod_SlowJitteryNetwork_TenMinutes) {
  constexpr unsigned kSeconds = 600;
  TrawlexProgram program;
  ASSERT_TRUE(program.Start());
  // Clear of the pond's fishing window and its buttons, as a player keeps it: on
  // a scaled display the stretched pond reaches under the centred window.
  ParkTrawlexAtTheRightEdge(program.window);
  PondSession pond;
  ASSERT_NO_FATAL_FAILURE(StartPond(
      pond, 23, kSeconds, L" --level 24 --rod-grade 0 --delay-ms 150 --jitter-ms 100 --bar-timer"));
  ASSERT_NO_FATAL_FAILURE(ChooseThePondAndStart(program.window, 1));
  ExpectFishCaught(pond, 1, kSeconds);
  EXPECT_EQ(program.Close(), 0);
}

// A colour for the deceiving fish's bar that the pond draws nothing else in, as
// RRGGBB for its command line.
std::wstring RandomDeceptiveColour() {
  std::random_device entropy;
  std::mt19937 random(entropy());
  std::uniform_int_distribution<unsigned> rgb(0, 0xFFFFFF);
  unsigned c = 0;
  do {
    c = rgb(random);
  } while (pond::UnfitForTheDeceptiveBar(pond::FromRgb(c)));
  wchar_t text[8];
  std::swprintf(text, 8, L"%06X", c);
  return text;
}

// Night fish for five minutes: while one deceives, the pond draws its bar in a
// colour Trawlex has never been told of.
TEST(EndToEndNight, KeyMode1_UpperGradeFishOfARandomColour_FiveMinutes) {
  constexpr unsigned kSeconds = 300;
  const std::wstring colour = RandomDeceptiveColour();
  std::printf("deceptive bar colour: %ls (RRGGBB)\n", colour.c_str());
  TrawlexProgram program;
  ASSERT_TRUE(program.Start());
  ParkTrawlexAtTheRightEdge(program.window);
  PondSession pond;
  ASSERT_NO_FATAL_FAILURE(
      StartPond(pond, 24, kSeconds, L" --upper-grade --deceptive-colour " + colour));
  ASSERT_NO_FATAL_FAILURE(ChooseThePondAndStart(program.window, 1));
  ExpectFishCaught(pond, 1, kSeconds);
  EXPECT_EQ(program.Close(), 0);
}

}  // namespace
