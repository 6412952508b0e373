// The window thread and the fishing thread meeting on the shared state, with
// real threads: Start/Stop and the old-client box changing while the loop plays.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fake_platform.h"
#include "fishing/fishing_start.h"
#include "fishing/thread_fishing.h"
#include "loop_fixture.h"

namespace {

using Concurrency = LoopFixture;

TEST_F(Concurrency, PassesSeeOnlyPositionsOfAStart) {
  fake::SetRealSleepMicros(20);
  ShowBar(60);
  auto* thread = new TFishing;
  thread->FreeOnTerminate = true;
  thread->Start();

  // Each Start publishes a geometry, FishingOn last; the bar and the panel exist at the first one
  // only, so the loop both plays and casts.
  for (int round = 0; round < 200; ++round) {
    const Point bar{kBar.x + (round % 2) * 1000, kBar.y};
    Write(SearchPause, std::int32_t{round % 3});
    StartFindings start;
    start.found = true;
    start.barPos = bar;
    start.game = kGame;
    start.barRunCap = game::kMaxBarRun;
    start.watchPoint = {bar.x + 200, bar.y - 240};
    start.watchColor = kPanel;
    PublishStart(start);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    Write(HpBarColor, round % 5 == 0 ? game::kOldHpBarColor : game::kHpBarColor);
    fake::SetOldClientMode(round % 7 == 0);
    SetFishingOn(false);
  }
  thread->Terminate();
  fake::WaitForThreads();

  // Positions before any Start are (0, 0) for the watch and (-1, -1) for the bar.
  for (const std::string& read : fake::Calls("ReadScreenPixel")) {
    EXPECT_NE(read, "ReadScreenPixel(0, 0)");
    EXPECT_NE(read, "ReadScreenPixel(-1, -1)");
  }
  EXPECT_FALSE(fake::Calls("ReadScreenPixel").empty());
}

}  // namespace
