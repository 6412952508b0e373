// The real fishing thread plays the simulated game with each key mode and lands fish.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fishing/thread_fishing.h"
#include "platform/window_handle_win.h"
#include "pond_geometry.h"
#include "support/pond_session.h"
#include "support/test_live_settings.h"
#include "support/wait_until.h"

namespace {

// The pond lets a fish go a minute after the hook; one played at all well is
// landed well before that (here: 18-44 s, the slowest with a process per key).
// The pond runs long enough for a second fish, and is closed at the first catch.
constexpr unsigned kPondSeconds = 150;

// A fishing thread that says when it has ended, so the next pond gets no keys
// from this one's thread.
struct WatchedFishing : TFishing {
  std::atomic<bool>* ended = nullptr;
  ~WatchedFishing() override { ended->store(true); }
};

// Mode 8 clicks the pond's skill buttons, F1..F4 in order, at their centres.
void ClickPointsOnSkillButtons(HWND pond) {
  for (int i = 0; i < pond::kSkillCount; ++i) {
    POINT p{pond::kSkillButtons[i].Centre().x, pond::kSkillButtons[i].Centre().y};
    ClientToScreen(pond, &p);
    test_settings::SetClickPoint(game::kFishing + i, std::to_wstring(p.x), std::to_wstring(p.y),
                                 FromHwnd(pond));
  }
}

class FishingWithKeyMode : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { test_settings::SetKeyMode(-1); }
};

INSTANTIATE_TEST_SUITE_P(Modes0To8, FishingWithKeyMode, ::testing::Range(0, 9),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

TEST_P(FishingWithKeyMode, CatchesFish) {
  const int mode = GetParam();
  PondSession pond;
  std::string error;
  ASSERT_TRUE(pond.Start(L"--seed " + std::to_wstring(40 + mode) + L" --hooked --duration " +
                             std::to_wstring(kPondSeconds),
                         error))
      << error;
  if (mode == 3 || mode == 8) {
    // Input for the whole desktop goes out only while the game is in front.
    SetForegroundWindow(pond.window);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == pond.window; }, 5000));
  }
  if (mode == 8) ClickPointsOnSkillButtons(pond.window);
  test_settings::SetKeyMode(mode);
  ArmFishingFor(pond, 1000, game::kHpBarColor);

  std::atomic<bool> ended{false};
  auto* fishing = new WatchedFishing;
  fishing->ended = &ended;
  fishing->FreeOnTerminate = true;
  fishing->Start();

  WaitUntil([&] { return pond.Log().find(" caught\n") != std::string::npos; }, kPondSeconds * 1000);
  PostMessageW(pond.window, WM_CLOSE, 0, 0);
  PondSummary summary;
  const bool finished = pond.WaitForSummary(30000, summary);
  SetFishingOn(false);
  fishing->Terminate();
  EXPECT_TRUE(WaitUntil([&] { return ended.load(); }, 15000)) << "the fishing thread did not end";
  ASSERT_TRUE(finished) << pond.Log();
  std::printf("mode %d: %s\n", mode, endurance::FormatTally(summary).c_str());
  ExpectWellPlayed(summary, pond.Log());
}

}  // namespace
