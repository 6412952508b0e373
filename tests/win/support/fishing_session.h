// The pond and the real Trawlex.exe fishing it, driven from outside as a user
// would: the pond chosen from the list, a key mode, Start.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/pond_session.h"
#include "support/recording_window.h"
#include "support/trawlex_program.h"

// Presses that reached the pond, by any way.
int Presses(const PondSession& pond);

// The keys and clicks a window of the test received.
std::vector<RecordedMessage> InputTo(RecordingWindow& window);

struct FishingSession {
  PondSession pond;
  TrawlexProgram program;
  HWND trawlex = nullptr;

  // The pond with these options (a log added) and Trawlex beside it.
  void Open(const std::wstring& pondOptions);
  // Chooses the pond from Trawlex's window list, and the key mode.
  void Choose(int mode);
  // Chooses, presses Start and waits for a first press to reach the pond.
  void Fish(int mode);
  // Key mode 8: Trawlex's window moved out of the way of the pond's buttons, a
  // click point captured on each, and the click's own confirmation off.
  void CaptureClickPointsOnThePond();

  RECT PondRect() const;

  // What a failed wait needs to be understood: Trawlex's status, the window in
  // front, the cursor, where the pond's client area is, and the pond's log from
  // `from` on.
  std::string Situation(std::size_t from) const;
};
