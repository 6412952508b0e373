#include "fishing/thread_fishing.h"

#include <optional>

#include "core/game_contract.h"
#include "core/live_settings.h"
#include "core/shared_state.h"
#include "fishing/bar_run.h"
#include "fishing/game_input.h"
#include "fishing/game_view.h"
#include "fishing/game_window_state.h"
#include "platform/screen.h"
#include "platform/timing.h"

namespace {

enum class PassEnd { Ended, Held, Cast, NoBar, BarLost, SkillPair };

// What the loop keeps from pass to pass.
struct FishingRun {
  bool awaitingBar = true;
  int castsUnanswered = 0;  // casts in a row with no fishing window seen since
};

constexpr std::uint32_t kIdlePause = 1000;
constexpr std::uint32_t kHeldPause = 500;
constexpr std::uint32_t kCastPause = 1000;
constexpr std::uint32_t kNoBarPause = 100;
constexpr std::uint32_t kAwaitingBarPause = 200;
constexpr std::uint32_t kOldAwaitingBarPause = 400;
constexpr std::uint32_t kOldBetweenRunsPause = 1000;
constexpr std::uint32_t kAfterSkillPause = 500;
constexpr std::uint32_t kOldAfterSkillPause = 1200;
// No bait, no rod, or a window over the fishing window: casting on would only
// press the key every second for ever.
constexpr int kMaxUnansweredCasts = 10;

// A negative pause (a hexadecimal text can give one) would wait without bound.
std::uint32_t BetweenRunsPause() {
  if (OldClientMode()) return kOldBetweenRunsPause;
  const std::int32_t pause = Read(SearchPause);
  return pause < 0 ? 0 : static_cast<std::uint32_t>(pause);
}

// Fishing ends as a Stop would, and the window tells the player why.
PassEnd EndFishing(FishingEnd why) {
  Write(FishingEnded, why);
  SetFishingOn(false);
  return PassEnd::Ended;
}

PassEnd RunPass(FishingRun& run) {
  if (GameWindowGone()) return EndFishing(FishingEnd::GameClosed);
  // The game window may have moved since Start, or gone out of sight.
  const GameView view = LookAtGame();
  Write(FishingHeld, view.hold);
  if (view.hold != FishingHold::None) {
    platform::Sleep(kHeldPause);
    return PassEnd::Held;
  }
  if (platform::ReadScreenPixel(Moved(WatchPoint.Load(), view)) != Read(WatchColor)) {
    // The fishing window has closed: cast again, unless casts no longer open it.
    if (run.castsUnanswered >= kMaxUnansweredCasts) return EndFishing(FishingEnd::NoFishingWindow);
    if (SendGameKeyInSight(game::kFishing)) ++run.castsUnanswered;
    platform::Sleep(kCastPause);
    run.awaitingBar = true;
    return PassEnd::Cast;
  }
  run.castsUnanswered = 0;
  if (!IsBarColor(platform::ReadScreenPixel(Moved(HpBarPos.Load(), view)))) {
    platform::Sleep(kNoBarPause);
    // Until a fish bites, look less often.
    if (run.awaitingBar)
      platform::Sleep(OldClientMode() ? kOldAwaitingBarPause : kAwaitingBarPause);
    return PassEnd::NoBar;
  }
  run.awaitingBar = false;

  const std::optional<int> first = MeasureBarRun(Moved(HpBarPos.Load(), view));
  if (!first) return PassEnd::BarLost;
  platform::Sleep(BetweenRunsPause());
  const std::optional<int> second = MeasureBarRun(Moved(HpBarPos.Load(), view));
  if (!second) return PassEnd::BarLost;

  // A fish's HP rises only while it fights, and then only Reeling works; while it
  // is tired its HP holds, and Pumping works. A shorter bar says only that our own
  // last skill landed, nothing about the fish fighting.
  SendGameKeyInSight(game::kFishingShot);
  SendGameKeyInSight(*second > *first ? game::kReeling : game::kPumping);
  platform::Sleep(OldClientMode() ? kOldAfterSkillPause : kAfterSkillPause);
  return PassEnd::SkillPair;
}

}  // namespace

void TFishing::Execute() {
  FishingRun run;
  while (!Terminated()) {
    if (!IsFishingOn()) {
      run.castsUnanswered = 0;  // a new Start counts afresh
      platform::Sleep(kIdlePause);
      continue;
    }
    while (RunPass(run) == PassEnd::SkillPair && IsFishingOn()) {
    }
  }
}
