// The fishing loop and the game's window: input for the whole desktop waits while
// the player has another window in front, and fishing ends once the game is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shared_state.h"
#include "fake_platform.h"
#include "fishing/thread_fishing.h"
#include "loop_fixture.h"

namespace {

constexpr WindowHandle kBrowser = 0x999;

// What reached the desktop or the game window for each mode: key presses, cursor
// moves and clicks, with the virtual time they came at.
std::vector<std::int64_t> InputTimes() {
  std::vector<std::int64_t> times;
  for (const fake::Call& c : fake::Log()) {
    for (const char* input : {"PostWindowMessage(", "KeybdEvent(", "SetCursorPos(", "ClickAt("}) {
      if (c.what.rfind(input, 0) == 0) times.push_back(c.at);
    }
  }
  return times;
}

struct ModeCase {
  int mode;
  bool wholeDesktop;  // modes 3 and 8 put their input on the whole desktop
};

class LoopGameWindow : public LoopFixture, public ::testing::WithParamInterface<ModeCase> {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    fake::SetKeyMode(GetParam().mode);
    // The fishing window is closed: the loop casts pass after pass.
    ShowPanel(false);
  }
};

INSTANTIATE_TEST_SUITE_P(Modes, LoopGameWindow,
                         ::testing::Values(ModeCase{1, false}, ModeCase{3, true},
                                           ModeCase{8, true}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_P(LoopGameWindow, GameInFront_CastsAtOnce) {
  StartFishing();
  RunUntil(2500);
  const std::vector<std::int64_t> times = InputTimes();
  ASSERT_FALSE(times.empty());
  EXPECT_EQ(times.front(), 0);
}

TEST_P(LoopGameWindow, AnotherWindowInFront_DesktopInputHeldBack_LoopGoesOn_ResumesInFront) {
  fake::SetForegroundWindow(kBrowser);
  fake::At(5000, [] { fake::SetForegroundWindow(kGame); });
  StartFishing();
  RunUntil(8000);
  const std::vector<std::int64_t> times = InputTimes();
  ASSERT_FALSE(times.empty()) << "nothing went out once the game was in front again";
  if (GetParam().wholeDesktop) {
    // Nothing while the other window was in front, nothing kept for later, and
    // the next cast once the game is back, without a new Start.
    EXPECT_GE(times.front(), 5000);
    EXPECT_LE(times.front(), 6100);
  } else {
    EXPECT_LT(times.front(), 1000) << "the game window is addressed wherever it is";
  }
  // The loop went on looking all along: a pass a second, each one read.
  EXPECT_GE(fake::ScreenReads(), 7u);
}

TEST_P(LoopGameWindow, GameWindowGone_FishingEnds_NothingSentAfter) {
  StartFishing();
  fake::At(2500, [] { fake::CloseWindow(kGame); });
  // Fishing is never switched off from outside here: the loop must do it.
  auto* thread = new TFishing;
  thread->FreeOnTerminate = true;
  fake::At(6000, [thread] { thread->Terminate(); });
  thread->Start();
  fake::WaitForThreads();

  EXPECT_FALSE(IsFishingOn());
  for (std::int64_t at : InputTimes()) EXPECT_LT(at, 2500);
  // Once it has seen the window gone it idles, a second at a time, reading nothing.
  const std::vector<fake::Call> log = fake::Log();
  std::int64_t lastRead = 0;
  for (const fake::Call& c : log) {
    if (c.what.rfind("ReadScreenPixel(", 0) == 0) lastRead = c.at;
  }
  EXPECT_LE(lastRead, 3000);
}

}  // namespace
