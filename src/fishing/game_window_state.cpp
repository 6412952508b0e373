/*
 * Checks the shared GameWnd, read afresh at each call, against the system's windows.
 */
#include "fishing/game_window_state.h"

#include "core/shared_state.h"
#include "platform/game_window.h"

namespace {

bool ReachesTheWholeDesktop(int keyMode) { return keyMode == 3 || keyMode == 8; }

}  // namespace

bool InputHeldBack(int keyMode) {
  if (!ReachesTheWholeDesktop(keyMode)) return false;
  const WindowHandle game = Read(GameWnd);
  // A handle of 0 holds input back even when no window is in front.
  return game == 0 || platform::ForegroundWindow() != game;
}

bool GameWindowGone() { return !platform::WindowExists(Read(GameWnd)); }
