// The game's figures for a fight: the fish of each level and the damage of the
// fishing skills, as its server has them.
#pragma once

#include <cstdint>

#include "pond_random.h"

namespace pond {

constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 27;
constexpr int kMaxRodGrade = 5;  // 0: no grade .. 5: S

// What one fish brings to its fight.
struct Fish {
  int max_hp = 0;
  int regen = 0;    // HP gained each second while it fights
  int seconds = 0;  // how long it can fight
};

// A fish of that level (kMinLevel..kMaxLevel): the game's own ranges, read between
// the levels its table lists.
Fish RandomFish(Rng& rng, int level);

// Reeling's or Pumping's damage at that skill level, with that rod, doubled by a
// charged Fishing Shot.
int SkillDamage(int level, int rod_grade, bool shot);

}  // namespace pond
