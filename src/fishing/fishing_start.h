// What Start does while the program's window is off the screen: it finds the fish
// HP bar on the desktop, learns from it and from the game's window what the
// fishing thread needs, and hands that over. The Start button keeps the window's
// part: its caption, the message box, the status and hiding the window.
#pragma once

#include <cstdint>

#include "core/game_contract.h"
#include "core/game_scale.h"
#include "core/shared_state.h"
#include "core/types.h"

// What the window's controls say.
struct StartChoice {
  Color barColor = 0;        // the bar's colour in the client the player plays
  bool olderClient = false;  // the older clients' fishing window
  WindowHandle chosen = 0;   // the game window chosen in the list or by Ctrl+A
  // No window chosen on purpose: the game is the window that shows the bar.
  bool anyWindow = false;
};

// What the desktop showed.
struct StartFindings {
  bool found = false;
  // The bar's left end; without a bar, where the scan of the desktop ended.
  Point barPos;
  WindowHandle game = 0;                      // the window whose bar this is; 0 without a bar
  Point gameOrigin;                           // where that window's client area begins now
  GameScale scale;                            // how much the system stretches that window
  std::int32_t barRunCap = game::kMaxBarRun;  // the bar run's cap at that scale
  Color emptyTrackColor = kInvalidColor;
  Point watchPoint;
  Color watchColor = kInvalidColor;
};

// Searches the desktop for the bar and reads what fishing it needs.
StartFindings FindFishingStart(const StartChoice& choice);

// Hands the findings to the fishing thread: every value first, then, with a bar
// found, FishingOn on (through setFishingOn), which the thread reads before all
// the others. Without a bar fishing stays off and the bar's position is (-1, -1).
void PublishStart(const StartFindings& findings, void (*setFishingOn)(bool) = SetFishingOn);
