// The pond's game behind the recording fake: the fake screen shows what the pond
// would draw at the watch pixel and along the bar's row, and every key the fishing
// loop posts reaches the game, all on the fake's virtual clock.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "pond_game.h"
#include "pond_geometry.h"

struct CatchRateRow {
  const char* name;
  pond::GameRules rules;
  std::int64_t readMs = 0;  // what each read of the screen costs
  // The player's machine: each pause of the loop ends at Windows' next timer tick,
  // and 0..lateMs later still on a CPU the game keeps busy.
  bool windowsTimer = false;
  int lateMs = 0;
  // How the client draws: a night fish's deceptive bar in which colour, flat or
  // as a gradient.
  pond::ClientLook look = pond::kCurrentClient;
};

struct CatchRateResult {
  pond::Tally tally;
  std::int64_t virtualMs = 0;
  std::uint64_t screenReads = 0;
  // While a fish was on the line, as near as the game's wake-ups and the loop's
  // keys tell it.
  std::int64_t hookedMs = 0;
  std::uint64_t hookedReads = 0;
};

// The real fishing loop (key mode 1) plays `fights` fights of a game seeded with
// `seed`, from a closed fishing window on.
CatchRateResult PlayFights(const CatchRateRow& row, int fights, std::uint64_t seed);
