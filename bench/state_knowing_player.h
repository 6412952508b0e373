// The limits for a reader of the screen: a player that knows the fish's state on
// the server and answers it. It plays the pond's game directly, with no fishing
// loop and no screen.
#pragma once

#include <cstdint>

#include "pond_game.h"

struct KnowingPlayer {
  std::uint32_t stepMs;  // how often it looks and acts
  bool waitsForTheBar;   // acts only once the client shows the bar
};

// Acts from the hook on, every 50 ms: what no reader of the screen can match.
constexpr KnowingPlayer kHookLimit{50, false};
// Acts only while the bar is on the client's screen, and no more often than the
// fishing loop measures it: the ceiling for a reader of the screen.
constexpr KnowingPlayer kScreenLimit{100, true};

// Plays until `fights` fights of a game with these rules and seed have ended:
// casts whenever no fishing window is open, and while a fish is on the line,
// Fishing Shot and then the skill that works in the fish's state, as soon as that
// skill's reuse surely allows it (never refused, however the keys are jittered).
pond::Tally PlayKnowingTheState(const pond::GameRules& rules, int fights, std::uint64_t seed,
                                KnowingPlayer player = kHookLimit);
