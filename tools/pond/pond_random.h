// A small seeded generator (splitmix64), so a seed replays the same fish.
#pragma once

#include <cstdint>

namespace pond {

struct Rng {
  std::uint64_t state = 0;
};

inline std::uint64_t NextRandom(Rng& rng) {
  std::uint64_t z = (rng.state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Uniform enough in lo..hi inclusive for ranges this small; lo when hi < lo.
inline std::uint32_t RandomBetween(Rng& rng, std::uint32_t lo, std::uint32_t hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = std::uint64_t{hi} - lo + 1;
  return lo + static_cast<std::uint32_t>(NextRandom(rng) % span);
}

// True with the given chance in percent (0: never, 100 or more: always).
inline bool Chance(Rng& rng, int percent) {
  return static_cast<int>(RandomBetween(rng, 0, 99)) < percent;
}

}  // namespace pond
