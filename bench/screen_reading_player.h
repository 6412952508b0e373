// A player that knows exactly what the client's screen has shown and nothing
// more: the ceiling for a reader of the bar where the fish's own state is more
// than the screen tells. It plays the pond's game directly, with no fishing loop
// and no pixels.
#pragma once

#include <cstdint>

#include "pond_game.h"

// Plays until `fights` fights of a game with these rules and seed have ended, as
// a perfect reader of the bar would. It sees every HP message that changes the bar
// the moment the client draws it (while the bar is shown), knows what each one was
// (a tick's or a skill's) and what it showed of the state: a tick's growth (the
// fish fights) or, once it knows when the ticks come, its standing still (tired);
// a skill's fall or rise. A message that changed nothing it learns of only once
// that message must have come: at the network's slowest, or as a later one shows.
// It knows the network's delay and jitter, and from them and the growths'
// arrivals, within the jitter, when the ticks come; which ticks may change the
// state it learns from the first change it sees, and until then it takes any tick
// for one after which the state holds. It acts at once and as often as
// it likes, Fishing Shot and then the skill the latest word on the state calls
// for, when that word still holds as the skill lands and the skill's reuse surely
// allows it, counted from the key or from the landing the screen showed.
pond::Tally PlayReadingTheScreen(const pond::GameRules& rules, int fights, std::uint64_t seed);
