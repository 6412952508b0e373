#include "fishing/game_elevation.h"

#include <optional>

#include "core/shared_state.h"
#include "platform/process_integrity.h"

bool RunsAboveUs(WindowHandle window) {
  const std::optional<platform::IntegrityLevel> ours = platform::OwnIntegrity();
  if (!ours) return false;
  const std::optional<platform::IntegrityLevel> theirs = platform::WindowProcessIntegrity(window);
  return theirs && *theirs > *ours;
}

bool GameAboveUs(ElevationWatch& watch) {
  const WindowHandle target = Read(TargetWnd);
  const WindowHandle game = Read(GameWnd);
  if (!watch.looked || target != watch.target || game != watch.game) {
    // The keys go to the chosen window; with none chosen, only keyboard events
    // and clicks reach the game, the one whose bar Start found.
    watch = {true, target, game, RunsAboveUs(target != 0 ? target : game)};
  } else if (Read(FishingHeld) == FishingHold::GameElevated) {
    watch.above = true;  // a message refused since, by a game whose level was unknown
  }
  if (watch.above) Write(FishingHeld, FishingHold::GameElevated);
  return watch.above;
}
