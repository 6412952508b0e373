// How much the system stretches the game's window. The client is an old program
// that does not scale itself: on a display set to 125-200% Windows draws its
// window that much larger, so every distance taken from the game in its own
// pixels (the watch offset, the bar's length) is that much longer on the screen
// that this program reads in physical pixels.
#pragma once

#include <cstdint>

#include "core/types.h"

// The DPI of the monitor that shows the game over the DPI the game draws for.
struct GameScale {
  std::int32_t monitorDpi = 96;
  std::int32_t gameDpi = 96;
  friend bool operator==(GameScale a, GameScale b) {
    return a.monitorDpi == b.monitorDpi && a.gameDpi == b.gameDpi;
  }
};

// What the system says of the game window. A 0 means the system lacks the call
// that tells it (Windows before 8.1 for the monitor, before 10 for the window).
struct GameWindowDpi {
  std::uint32_t monitorDpi = 0;  // effective DPI of the monitor that shows the bar
  std::uint32_t windowDpi = 0;   // the DPI the window draws for
  bool perMonitorAware = false;  // the window scales itself on every monitor
  std::uint32_t systemDpi = 0;   // the one DPI of every monitor, as the system has it
};

// 1 (96/96) where the window scales itself or where the system cannot tell.
// Without DPIs per monitor (Windows 7 and 8.0) every monitor has the system's,
// and a program that does not scale itself, as the game, draws for 96.
GameScale GameScaleFrom(const GameWindowDpi& dpi);

// A distance in the game's pixels as the screen shows it: scaled and rounded to
// the nearest pixel, halves away from zero.
std::int32_t ScaleDistance(std::int32_t distance, GameScale scale);
