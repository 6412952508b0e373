// A pond.exe run for a test: started with a log, its geometry read from the log,
// the fishing state armed the way a Start would arm it, and its summary read back.
#pragma once

#include <string>

#include "core/types.h"
#include "endurance_verdict.h"
#include "support/child_process.h"

// The pond's summary line, as the endurance verdict reads it.
using PondSummary = endurance::PondTally;

// The network every game is played over unless its options say otherwise (a
// later option wins): a delay and a jitter each way, and the bar first shown by
// the client's own timer, out of step with the server's ticks.
inline const std::wstring kGameNetwork = L"--delay-ms 75 --jitter-ms 40 --bar-timer ";

struct PondSession {
  ChildProcess process;
  std::wstring logPath;
  HWND window = nullptr;
  Point bar;    // the bar's left end, screen pixels
  Point watch;  // the watch pixel, screen pixels

  // Starts the pond with kGameNetwork, the given options and a log, and waits (bounded) until it
  // reports its geometry. False with a reason in error when it did not come up.
  bool Start(const std::wstring& options, std::string& error);
  std::string Log() const { return ReadTextFile(logPath); }
  // Waits for the pond to end by itself and reads its summary line.
  bool WaitForSummary(unsigned timeoutMs, PondSummary& summary);
};

// The game well played, as a test expectation: fish caught, escapes at twice its HP
// no more than the game's own luck, no cast in mid-fight (endurance::PondFailures).
// The log is shown on failure.
void ExpectWellPlayed(const PondSummary& summary, const std::string& log);

// How often `part` appears in the pond's log from `from` on.
int CountIn(const std::string& log, const std::string& part, std::size_t from = 0);

// The pond's log lines of keys that reached it: casts and skills, used or ignored.
int KeyEvents(const std::string& log);

// Writes the shared state as a successful Start does for this pond (the pause,
// the bar, the watch colour sampled now, the watch point, the pond's client
// origin, then fishing on), with the pond as the game window.
void ArmFishingFor(const PondSession& pond, std::int32_t searchPause, Color barColor);
