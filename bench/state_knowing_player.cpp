#include "state_knowing_player.h"

namespace {

using namespace pond;

constexpr std::uint32_t kMarginMs = 20;

}  // namespace

Tally PlayKnowingTheState(const GameRules& rules, int fights, std::uint64_t seed,
                          KnowingPlayer player) {
  const std::uint32_t stepMs = player.stepMs;
  Game g = NewGame(rules, seed);
  Events events;
  // A key may land up to delay + jitter after it: a cast waits that long before it
  // is tried again, and a skill its reuse plus the jitter, since its next key may
  // get through faster than the last one did.
  const std::uint32_t castAgainMs = rules.delay_ms + rules.jitter_ms + stepMs;
  const std::uint32_t reuseMs = kSkillReuseMs + rules.jitter_ms + kMarginMs;
  std::uint32_t castAt = 0;                    // the earliest next cast
  std::uint32_t reelingAt = 0, pumpingAt = 0;  // the earliest next press of each
  int fightsSeen = 0;
  for (std::uint32_t t = 0; FightsEnded(g.tally) < fights; t += stepMs) {
    Tick(g, t, events);
    events.clear();
    if (g.tally.fights != fightsSeen) {  // a new fish: the server's reuse starts afresh
      fightsSeen = g.tally.fights;
      reelingAt = pumpingAt = t;
    }
    if (g.stage == Stage::kIdle) {
      if (t >= castAt) {
        PressKey(g, Skill::kFishing, t, events);
        castAt = t + castAgainMs;
      }
    } else if (g.stage == Stage::kHooked && (!player.waitsForTheBar || View(g, t).bar)) {
      const bool reeling = g.fighting != g.deceptive;
      std::uint32_t& at = reeling ? reelingAt : pumpingAt;
      if (t >= at) {
        PressKey(g, Skill::kShot, t, events);
        PressKey(g, reeling ? Skill::kReeling : Skill::kPumping, t, events);
        at = t + reuseMs;
      }
    }
  }
  return g.tally;
}
