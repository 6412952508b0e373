#include "fishing/thread_fishing.h"

#include <optional>

#include "core/game_contract.h"
#include "core/live_settings.h"
#include "core/shared_state.h"
#include "fishing/bar_run.h"
#include "fishing/game_elevation.h"
#include "fishing/game_input.h"
#include "fishing/game_view.h"
#include "fishing/game_window_state.h"
#include "fishing/tick_watch.h"
#include "platform/screen.h"
#include "platform/timing.h"

namespace {

// What the loop keeps from pass to pass.
struct FishingRun {
  bool awaitingBar = true;
  int castsUnanswered = 0;  // casts in a row with no fishing window seen since
  TickWatch fight;          // what this fight has shown of the server's second
  // Another colour this fight's bar was read in: a night fish's, while it deceives.
  Color otherBarColor = kInvalidColor;
  // What the bar's left end showed when its row proved no bar, since the cast: the
  // fishing window before the bite, not worth a copy of the row again.
  Color notBarColor = kInvalidColor;
  ElevationWatch elevation;  // whether the game runs above us, as administrator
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
// While a fish is on the line the bar is measured this often: ten reads of the
// screen a second, each of which may cost a compositor's frame. The server's
// steps come a second apart, and finer sampling sees them no better.
constexpr std::uint32_t kFightSamplePause = 100;
// No bait, no rod, or no fishing skill on its key: casts that open no fishing
// window would press the key every second for ever. (A window over the fishing
// window holds the pass instead, and casts nothing.)
constexpr int kMaxUnansweredCasts = 10;

// A negative pause (a hexadecimal text can give one) would wait without bound.
std::uint32_t BetweenRunsPause() {
  if (OldClientMode()) return kOldBetweenRunsPause;
  const std::int32_t pause = Read(SearchPause);
  return pause < 0 ? 0 : static_cast<std::uint32_t>(pause);
}

std::uint32_t AfterSkillPause() { return OldClientMode() ? kOldAfterSkillPause : kAfterSkillPause; }

// Fishing ends as a Stop would, and the window tells the player why.
void EndFishing(FishingEnd why) {
  Write(FishingEnded, why);
  SetFishingOn(false);
}

// The game window as it is now; false, after a pause, while nothing can be read
// there or nothing sent would reach it, and when it is gone (fishing then ends).
// A fight's samples pass their memo of the view.
bool GameInSight(FishingRun& run, GameView& view, ViewMemo* memo = nullptr) {
  if (GameWindowGone()) {
    EndFishing(FishingEnd::GameClosed);
    return false;
  }
  if (GameAboveUs(run.elevation)) {
    platform::Sleep(kHeldPause);
    return false;
  }
  // The game window may have moved since Start, or gone out of sight.
  view = memo ? LookAtGame(*memo, platform::MonotonicMs()) : LookAtGame();
  Write(FishingHeld, view.hold);
  if (view.hold == FishingHold::None) return true;
  platform::Sleep(kHeldPause);
  return false;
}

// The watch pixel shows the fishing window as Start saw it.
bool FishingWindowOpen(const GameView& view) {
  return platform::ReadScreenPixel(Moved(WatchPoint.Load(), view)) == Read(WatchColor);
}

// The bar's length now, in its own colour or in another one. A colour not read
// before in this fight counts only while the fishing window is open: one more
// read of the screen, once a fight.
std::optional<int> MeasureFightBar(FishingRun& run, const GameView& view) {
  const BarColors colors = CurrentBarColors(run.otherBarColor);
  const std::optional<BarReading> bar = MeasureBar(Moved(HpBarPos.Load(), view), colors);
  if (!bar) return std::nullopt;
  if (bar->color != colors.bar && bar->color != colors.other) {
    if (!FishingWindowOpen(view)) return std::nullopt;
    run.otherBarColor = bar->color;
  }
  return bar->length;
}

// A fish is on the line: the bar measured again and again, and the skill the
// watch of the server's second chooses, Fishing Shot first. Ends when the bar is
// gone (the fish caught or away), the game out of sight, or fishing switched off.
// The bar's colour does not matter: a night fish's HP is read the same in either.
void Fight(FishingRun& run) {
  GameView view;
  ViewMemo memo;
  std::int64_t due = platform::MonotonicMs();  // when this sample was due
  while (GameInSight(run, view, &memo)) {
    const std::optional<int> length = MeasureFightBar(run, view);
    if (!length) return;
    const std::int64_t now = platform::MonotonicMs();
    SawBar(run.fight, now, *length);
    const FightSkill skill = SkillDue(run.fight, now, BetweenRunsPause(), AfterSkillPause());
    // Each key only while the fishing window is still in plain sight: the view may
    // have changed since the bar was measured.
    if (skill != FightSkill::None && SendGameKeyInSight(game::kFishingShot) &&
        SendGameKeyInSight(skill == FightSkill::Reeling ? game::kReeling : game::kPumping)) {
      Pressed(run.fight, skill, platform::MonotonicMs());
    }
    if (!IsFishingOn()) return;
    const std::int64_t at = platform::MonotonicMs();
    due = NextSampleAt(run.fight, due, at, kFightSamplePause);
    platform::Sleep(static_cast<std::uint32_t>(due - at));
  }
}

// The bar in another colour at a pass: a night fish may show it so from the
// first, and again after a hold. One more read of the screen, a copy of the row,
// for a colour worth it: a fight's own other colour, or before the fight a colour
// whose row has not yet proved no bar.
bool OtherColorBar(FishingRun& run, const GameView& view, Color leftEnd) {
  const bool worthARead =
      run.awaitingBar ? leftEnd != run.notBarColor : leftEnd == run.otherBarColor;
  if (!worthARead || !MayBeOtherBarColor(leftEnd, CurrentBarColors(run.otherBarColor)))
    return false;
  if (MeasureFightBar(run, view)) return true;
  run.notBarColor = leftEnd;
  return false;
}

void RunPass(FishingRun& run) {
  GameView view;
  if (!GameInSight(run, view)) return;
  if (!FishingWindowOpen(view)) {
    // The fishing window has closed: cast again, unless casts no longer open it.
    if (run.castsUnanswered >= kMaxUnansweredCasts) return EndFishing(FishingEnd::NoFishingWindow);
    if (SendGameKeyInSight(game::kFishing)) ++run.castsUnanswered;
    platform::Sleep(kCastPause);
    run.awaitingBar = true;
    run.otherBarColor = run.notBarColor = kInvalidColor;
    return;
  }
  run.castsUnanswered = 0;
  const Color leftEnd = platform::ReadScreenPixel(Moved(HpBarPos.Load(), view));
  if (!IsBarColor(leftEnd) && !OtherColorBar(run, view, leftEnd)) {
    platform::Sleep(kNoBarPause);
    // Until a fish bites, look less often.
    if (run.awaitingBar)
      platform::Sleep(OldClientMode() ? kOldAwaitingBarPause : kAwaitingBarPause);
    return;
  }
  // The first sight of the bar since the cast: a new fish, a new fight.
  if (run.awaitingBar) run.fight = NewTickWatch(Read(BarRunCap), run.fight);
  run.awaitingBar = false;
  Fight(run);
}

}  // namespace

void TFishing::Execute() {
  FishingRun run;
  while (!Terminated()) {
    if (!IsFishingOn()) {
      run.castsUnanswered = 0;  // a new Start counts afresh, and compares afresh
      run.elevation = {};
      platform::Sleep(kIdlePause);
      continue;
    }
    RunPass(run);
  }
}
