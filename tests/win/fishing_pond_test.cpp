// The real fishing thread plays the simulated game for two minutes and more.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fishing/game_elevation.h"
#include "fishing/thread_fishing.h"
#include "platform/process_integrity.h"
#include "platform/window_handle_win.h"
#include "support/pond_session.h"
#include "support/test_live_settings.h"

namespace {

TEST(FishingAgainstPond, KeyMode1_CatchesFish_NoneEscape_NoCastInMidFight) {
  PondSession pond;
  std::string error;
  // The pond starts with a fish on the line, as it is when the user presses Start.
  ASSERT_TRUE(pond.Start(L"--seed 11 --hooked --duration 135", error)) << error;
  test_settings::SetKeyMode(1);
  // Started as this test was, the pond has its level (or none, alike): nothing
  // holds the fishing.
  const WindowHandle pondWindow = FromHwnd(pond.window);
  EXPECT_EQ(platform::WindowProcessIntegrity(pondWindow), platform::OwnIntegrity());
  EXPECT_FALSE(RunsAboveUs(pondWindow));
  ArmFishingFor(pond, 1000, game::kHpBarColor);

  auto* fishing = new TFishing;
  fishing->FreeOnTerminate = true;
  fishing->Start();

  PondSummary summary;
  const bool ended = pond.WaitForSummary(200000, summary);
  SetFishingOn(false);
  fishing->Terminate();
  ASSERT_TRUE(ended) << pond.Log();
  std::printf("key mode 1, 135 s: %s\n", endurance::FormatTally(summary).c_str());
  ExpectWellPlayed(summary, pond.Log());
  EXPECT_NE(Read(FishingHeld), FishingHold::GameElevated);
  // Each fight over, the line is cast again.
  EXPECT_GE(summary.casts, 2) << pond.Log();
}

}  // namespace
