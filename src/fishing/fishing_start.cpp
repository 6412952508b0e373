#include "fishing/fishing_start.h"

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fishing/bar_run.h"
#include "fishing/hp_bar_search.h"
#include "fishing/start_scale.h"
#include "platform/game_window.h"
#include "platform/screen.h"
#include "platform/top_level_windows.h"

StartFindings FindFishingStart(const StartChoice& choice) {
  const HpBarSearchResult search = FindHpBar(choice.barColor);
  StartFindings f;
  f.found = search.found;
  f.barPos = search.pos;
  if (search.found) {
    // The game whose bar this is: the chosen window, or with none chosen the
    // window that shows the bar. What the game measures in its own pixels is as
    // much longer on the screen as the system stretches its window.
    f.game = choice.anyWindow ? platform::TopLevelWindowAt(search.pos) : choice.chosen;
    f.scale = StartScale(f.game, search.pos);
    // The points follow the game window from where its client area is now.
    if (f.game != 0) f.gameOrigin = platform::ClientAreaOf(f.game).origin;
    f.barRunCap = game::BarRunCapFor(f.scale);
    f.emptyTrackColor = TrackColorAfterBar(search.pos, f.barRunCap, choice.barColor);
  }
  f.watchPoint = game::WatchPointFor(search.pos, choice.olderClient, f.scale);
  f.watchColor = platform::ReadScreenPixel(f.watchPoint);
  return f;
}

void PublishStart(const StartFindings& f, void (*setFishingOn)(bool)) {
  HpBarPos.Store(f.found ? f.barPos : Point{-1, -1});
  Write(GameWnd, f.game);
  GameOrigin.Store(f.gameOrigin);
  Write(FishingHeld, FishingHold::None);
  Write(SkillButtonCovered, false);
  Write(FishingEnded, FishingEnd::None);
  Write(BarRunCap, f.barRunCap);
  Write(EmptyTrackColor, f.emptyTrackColor);
  Write(WatchColor, f.watchColor);
  WatchPoint.Store(f.watchPoint);
  // Last: the fishing thread reads the others once it sees this.
  if (f.found) setFishingOn(true);
}
