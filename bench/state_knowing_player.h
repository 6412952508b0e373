// The limit for a reader of the screen: a player that knows the fish's state on
// the server and answers it at once. It plays the pond's game directly, with no
// fishing loop and no screen.
#pragma once

#include <cstdint>

#include "pond_game.h"

// Plays until `fights` fights of a game with these rules and seed have ended:
// casts whenever no fishing window is open, and while a fish is on the line,
// Fishing Shot and then the skill that works in the fish's state, as soon as that
// skill's reuse surely allows it (never refused, however the keys are jittered).
pond::Tally PlayKnowingTheState(const pond::GameRules& rules, int fights, std::uint64_t seed);
