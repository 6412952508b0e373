#include "pond_on_fake_screen.h"

#include <algorithm>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fake_platform.h"
#include "fishing/thread_fishing.h"
#include "platform/window_messages.h"
#include "pond_geometry.h"
#include "pond_input.h"
#include "pond_picture.h"

namespace {

using namespace pond;

constexpr Point kBarOnScreen{400, 600};
constexpr WindowHandle kGame = 0x7;

Point OnScreen(PondPoint p) {
  return {kBarOnScreen.x + p.x - kBarLeft.x, kBarOnScreen.y + p.y - kBarLeft.y};
}

// One play at a time: the fake itself is one per process.
struct Play {
  Game game;
  ClientLook look;
  Scene shown;
  bool painted = false;
  std::uint32_t scheduledAt = kNever;
  int fights = 0;
  TFishing* loop = nullptr;
  std::int64_t seenAt = 0;  // the clock and the reads at the last Count
  std::uint64_t readsSeen = 0;
  std::int64_t hookedMs = 0;
  std::uint64_t hookedReads = 0;
} play;

std::uint32_t Now() { return static_cast<std::uint32_t>(fake::Now()); }

void PaintRow(const Scene& view, int from, int to) {
  for (int x = from; x < to; ++x) {
    fake::SetPixel(OnScreen({x, kBarLeft.y}), ExpectedColourAt(view, play.look, x, kBarLeft.y));
  }
}

// Only what changed: a bar that grew or shrank repaints the pixels between its
// two ends.
void Paint() {
  const Scene view = View(play.game, Now());
  const Scene& was = play.shown;
  if (play.painted && view == was) return;
  const PondPoint watch = play.look.watch;
  fake::SetPixel(OnScreen(watch), ExpectedColourAt(view, play.look, watch.x, watch.y));
  const bool sameLook = play.painted && view.panel == was.panel && view.bar == was.bar &&
                        view.deceptive == was.deceptive;
  if (sameLook) {
    PaintRow(view, kBarLeft.x + std::min(view.length, was.length),
             kBarLeft.x + std::max(view.length, was.length));
  } else {
    PaintRow(view, kBarCalm.left, kBarCalm.right);
  }
  play.shown = view;
  play.painted = true;
}

// The time and reads since the last count go to the fish on the line if there was
// one then. Called before the game moves on, and the stage changes only when it
// does, so only the reads between a change and its wake-up can go astray.
void Count() {
  const std::int64_t now = fake::Now();
  const std::uint64_t reads = fake::ScreenReads();
  if (play.game.stage == Stage::kHooked) {
    play.hookedMs += now - play.seenAt;
    play.hookedReads += reads - play.readsSeen;
  }
  play.seenAt = now;
  play.readsSeen = reads;
}

void Schedule();

// The game brought up to the clock, and the screen with it; enough fights ended
// switch fishing off.
void Advance() {
  Count();
  Events events;
  Tick(play.game, Now(), events);
  Paint();
  if (FightsEnded(play.game.tally) >= play.fights && play.loop) {
    SetFishingOn(false);
    play.loop->Terminate();
    play.loop = nullptr;
  }
  // The fake keeps every call; a long play needs none of them.
  fake::ClearLog();
  Schedule();
}

// One wake-up at the game's next change; an earlier one replaces a later one.
void Schedule() {
  const std::uint32_t due = NextChange(play.game);
  if (due == kNever || due >= play.scheduledAt) return;
  play.scheduledAt = due;
  fake::At(due, [due] {
    if (play.scheduledAt != due) return;
    play.scheduledAt = kNever;
    Advance();
  });
}

void OnPost(WindowHandle, std::uint32_t message, std::uint32_t wParam, std::uint32_t) {
  Press press;
  if (message != platform::kWmKeyDown || !PressForKey(wParam, press)) return;
  Count();
  Events events;
  PressKey(play.game, press.skill, Now(), events);
  Paint();
  Schedule();
}

}  // namespace

CatchRateResult PlayFights(const CatchRateRow& row, int fights, std::uint64_t seed) {
  fake::Reset();
  fake::SetTimeLimit(std::int64_t{fights} * 120 * 1000 + 60000);
  fake::SetScreenReadCost(row.readMs);
  fake::SetSleepWakeUps(row.windowsTimer, row.lateMs, seed);
  fake::SetKeyMode(1);
  fake::SetBackground(kWaterColour);
  fake::SetForegroundWindow(kGame);
  play = Play{};
  play.game = NewGame(row.rules, seed);
  play.look = row.look;
  play.fights = fights;
  Paint();
  fake::OnPostedMessage(OnPost);

  // As a Start leaves it, with the fishing window open when it looked.
  Write(TargetWnd, kGame);
  Write(GameWnd, kGame);
  Write(BarRunCap, game::kMaxBarRun);
  Write(HpBarColor, game::kHpBarColor);
  Write(EmptyTrackColor, kEmptyBarColour);
  Write(SearchPause, std::int32_t{1000});
  HpBarPos.Store(kBarOnScreen);
  Write(WatchColor, kPanelColour);
  WatchPoint.Store(OnScreen(kCurrentClient.watch));
  SetFishingOn(true);

  play.loop = new TFishing;
  play.loop->FreeOnTerminate = true;
  play.loop->Start();
  fake::WaitForThreads();
  fake::OnPostedMessage(nullptr);

  CatchRateResult result;
  result.tally = play.game.tally;
  result.virtualMs = fake::Now();
  result.screenReads = fake::ScreenReads();
  result.hookedMs = play.hookedMs;
  result.hookedReads = play.hookedReads;
  return result;
}
