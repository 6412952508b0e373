/*
 * Draws a fish's figures and works out skill damage from two fixed tables. A level is first turned
 * into a row of ranges, interpolated where the table has no such level, and each figure is then
 * drawn from the caller's generator; damage involves no chance.
 */
#include "pond_fish.h"

#include <algorithm>
#include <iterator>

namespace pond {

namespace {

// Normal lures. Between two listed levels a fish's figures lie between theirs.
struct FishRow {
  int level;
  int hp_min, hp_max;
  int regen_min, regen_max;
  int seconds_min, seconds_max;
};
constexpr FishRow kFishTable[] = {
    {1, 100, 132, 4, 4, 24, 31},      {5, 320, 340, 11, 11, 30, 32},
    {10, 541, 564, 18, 18, 30, 31},   {15, 713, 832, 25, 28, 29, 30},
    {20, 1155, 1185, 40, 40, 29, 30}, {27, 1911, 1950, 76, 78, 25, 25},
};

// Reeling and Pumping by skill level 1..27.
constexpr int kSkillPower[kMaxLevel] = {24,  37,  50,  62,  70,  76,  82,  88,  94,
                                        100, 104, 107, 110, 113, 116, 119, 121, 124,
                                        127, 130, 133, 136, 139, 142, 145, 149, 155};

// Multiplies before dividing to keep the fraction until the end: for level 3, regen_min is 4 + 7 *
// 2 / 4 = 7.
int Between(int a, int b, int num, int den) { return a + (b - a) * num / den; }

FishRow RowFor(int level) {
  level = std::clamp(level, kMinLevel, kMaxLevel);
  // Needs rows in ascending level with the last at kMaxLevel; the clamp then guarantees a match,
  // so hi is never the end.
  const FishRow* hi = std::find_if(std::begin(kFishTable), std::end(kFishTable),
                                   [level](const FishRow& r) { return r.level >= level; });
  if (hi->level == level || hi == std::begin(kFishTable)) return *hi;
  const FishRow& lo = *(hi - 1);
  const int num = level - lo.level, den = hi->level - lo.level;
  return {level,
          Between(lo.hp_min, hi->hp_min, num, den),
          Between(lo.hp_max, hi->hp_max, num, den),
          Between(lo.regen_min, hi->regen_min, num, den),
          Between(lo.regen_max, hi->regen_max, num, den),
          Between(lo.seconds_min, hi->seconds_min, num, den),
          Between(lo.seconds_max, hi->seconds_max, num, den)};
}

int Pick(Rng& rng, int lo, int hi) {
  return static_cast<int>(
      RandomBetween(rng, static_cast<std::uint32_t>(lo), static_cast<std::uint32_t>(hi)));
}

}  // namespace

Fish RandomFish(Rng& rng, int level) {
  const FishRow row = RowFor(level);
  Fish fish;
  // The order of the three draws decides which fish a given seed yields.
  fish.max_hp = Pick(rng, row.hp_min, row.hp_max);
  fish.regen = Pick(rng, row.regen_min, row.regen_max);
  fish.seconds = Pick(rng, row.seconds_min, row.seconds_max);
  return fish;
}

// Dividing last rounds only once: level 2, grade 1 with a shot gives 37 * 11 * 2 / 10 = 81, where
// doubling the rounded 40 would give 80.
int SkillDamage(int level, int rod_grade, bool shot) {
  const int power = kSkillPower[std::clamp(level, kMinLevel, kMaxLevel) - 1];
  // power x (1 + 0.1 x grade) x 2 with a shot, rounded down, in whole numbers.
  return power * (10 + std::clamp(rod_grade, 0, kMaxRodGrade)) * (shot ? 2 : 1) / 10;
}

}  // namespace pond
