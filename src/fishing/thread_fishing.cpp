#include "fishing/thread_fishing.h"

#include <optional>

#include "core/game_contract.h"
#include "core/live_settings.h"
#include "core/shared_state.h"
#include "fishing/bar_run.h"
#include "fishing/game_input.h"
#include "fishing/game_window_state.h"
#include "platform/screen.h"
#include "platform/timing.h"

namespace {

enum class PassEnd { GameClosed, Cast, NoBar, BarLost, SkillPair };

constexpr std::uint32_t kIdlePause = 1000;
constexpr std::uint32_t kCastPause = 1000;
constexpr std::uint32_t kNoBarPause = 100;
constexpr std::uint32_t kAwaitingBarPause = 200;
constexpr std::uint32_t kOldAwaitingBarPause = 400;
constexpr std::uint32_t kOldBetweenRunsPause = 1000;
constexpr std::uint32_t kAfterSkillPause = 500;
constexpr std::uint32_t kOldAfterSkillPause = 1200;

// A negative pause (a hexadecimal text can give one) would wait without bound.
std::uint32_t BetweenRunsPause() {
  if (OldClientMode()) return kOldBetweenRunsPause;
  const std::int32_t pause = Read(SearchPause);
  return pause < 0 ? 0 : static_cast<std::uint32_t>(pause);
}

PassEnd RunPass(bool& awaitingBar) {
  if (GameWindowGone()) {
    // Nothing is left to play: fishing ends as a Stop would, and the window
    // tells the player so.
    SetFishingOn(false);
    return PassEnd::GameClosed;
  }
  if (platform::ReadScreenPixel(WatchPoint.Load()) != Read(WatchColor)) {
    // The fishing window has closed: cast again.
    SendGameKey(game::kFishing);
    platform::Sleep(kCastPause);
    awaitingBar = true;
    return PassEnd::Cast;
  }
  if (!IsBarColor(platform::ReadScreenPixel(HpBarPos.Load()))) {
    platform::Sleep(kNoBarPause);
    // Until a fish bites, look less often.
    if (awaitingBar) platform::Sleep(OldClientMode() ? kOldAwaitingBarPause : kAwaitingBarPause);
    return PassEnd::NoBar;
  }
  awaitingBar = false;

  const std::optional<int> first = MeasureBarRun();
  if (!first) return PassEnd::BarLost;
  platform::Sleep(BetweenRunsPause());
  const std::optional<int> second = MeasureBarRun();
  if (!second) return PassEnd::BarLost;

  // A fish's HP rises only while it fights, and then only Reeling works; while it
  // is tired its HP holds, and Pumping works. A shorter bar says only that our own
  // last skill landed, nothing about the fish fighting.
  SendGameKey(game::kFishingShot);
  SendGameKey(*second > *first ? game::kReeling : game::kPumping);
  platform::Sleep(OldClientMode() ? kOldAfterSkillPause : kAfterSkillPause);
  return PassEnd::SkillPair;
}

}  // namespace

void TFishing::Execute() {
  bool awaitingBar = true;
  while (!Terminated()) {
    if (!IsFishingOn()) {
      platform::Sleep(kIdlePause);
      continue;
    }
    while (RunPass(awaitingBar) == PassEnd::SkillPair && IsFishingOn()) {
    }
  }
}
