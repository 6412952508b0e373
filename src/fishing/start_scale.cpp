/*
 * Turns the DPI read for the game's window into its GameScale.
 */
#include "fishing/start_scale.h"

#include "platform/game_window_dpi.h"

GameScale StartScale(WindowHandle game, Point barLeftEnd) {
  return GameScaleFrom(platform::ReadGameWindowDpi(game, barLeftEnd));
}
