#include "screen_reading_player.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

using namespace pond;

constexpr std::uint32_t kStepMs = 10;
constexpr std::int64_t kNoChangeKnown = INT64_MAX;

// What the player has learnt of the fight under way.
struct Reader {
  bool barSeen = false;
  int hp = 0;                // as the bar shows it
  std::uint32_t grewAt = 0;  // the bar last grew (or first showed)
  bool ticksKnown = false;   // when the ticks come: from the first growth
  bool flipsKnown = false;   // which ticks may change the state: from a change
  int flipParity = 1;        // those ticks' number, modulo 2
  int lastTick = -1;         // the latest tick read, and what it showed
  bool lastTickReeling = false;
  // The server's time of tick 0, once the ticks are known, as the growths' arrivals
  // bound it: each came a delay and a jitter after its tick.
  std::int64_t zeroFrom = 0, zeroTo = 0;
  // The latest word on the state: Reeling works (or Pumping), until the server's
  // time `until` at the earliest (kNoChangeKnown: nothing known says when it may
  // change).
  bool word = false;
  bool reeling = false;
  std::int64_t until = 0;
  std::uint32_t readyAt[2] = {0, 0};  // Pumping, Reeling: the earliest next key
};

// The longest a message or a key takes: the delay and the whole jitter.
std::int64_t Slowest(const GameRules& rules) { return rules.delay_ms + rules.jitter_ms; }

std::int64_t TickTime(std::int64_t zero, int tick, const GameRules& rules) {
  return zero + std::int64_t{tick} * rules.tick_ms;
}

// The earliest the first tick at which the state may change can come, after a
// message sent no earlier than `sentFrom`.
std::int64_t NextChangeAfter(const Reader& r, std::int64_t sentFrom, const GameRules& rules) {
  // The first such tick after sentFrom were tick 0 as late as it may be; the true
  // one is no earlier in the count.
  int k = static_cast<int>((sentFrom - r.zeroTo) / rules.tick_ms) + 1;
  if (r.flipsKnown && (k & 1) != r.flipParity) ++k;
  return TickTime(r.zeroFrom, k, rules);
}

// The latest a message can come: a tick's when the ticks are known (from the
// latest its tick can be), another's a delay and the whole jitter after it left.
std::int64_t LatestArrival(const Reader& r, const HpMessage& m, const GameRules& rules) {
  const std::int64_t sent =
      m.tells.tick > 0 && r.ticksKnown ? TickTime(r.zeroTo, m.tells.tick, rules) : m.sent_at;
  return sent + Slowest(rules);
}

void Read(Reader& r, const HpMessage& m, const GameRules& rules) {
  const bool grew = m.hp > r.hp;
  r.hp = m.hp;
  if (m.tells.tick > 0) {
    if (grew) {
      r.grewAt = m.at;
      const std::int64_t latest = TickTime(m.at, -m.tells.tick, rules) - rules.delay_ms;
      const std::int64_t earliest = latest - rules.jitter_ms;
      r.zeroFrom = r.ticksKnown ? std::max(r.zeroFrom, earliest) : earliest;
      r.zeroTo = r.ticksKnown ? std::min(r.zeroTo, latest) : latest;
      r.ticksKnown = true;
    }
    if (!r.ticksKnown) return;  // a tick that changed nothing shows nothing
    if (r.lastTick == m.tells.tick - 1 && r.lastTickReeling != m.tells.reeling_worked &&
        !r.flipsKnown) {
      r.flipsKnown = true;
      r.flipParity = (m.tells.tick - 1) & 1;
    }
    r.lastTick = m.tells.tick;
    r.lastTickReeling = m.tells.reeling_worked;
    // The state before this tick's change, if this tick may change it.
    const bool mayChangeHere = r.flipsKnown && (m.tells.tick & 1) == r.flipParity;
    r.word = true;
    r.reeling = m.tells.reeling_worked;
    r.until = TickTime(r.zeroFrom, m.tells.tick + (mayChangeHere ? 0 : 1), rules);
    return;
  }
  if (m.tells.tick == -1 && m.tells.state) {
    r.word = true;
    r.reeling = m.tells.reeling_worked;
    r.until = r.ticksKnown ? NextChangeAfter(r, m.at - Slowest(rules), rules) : kNoChangeKnown;
  }
}

}  // namespace

Tally PlayReadingTheScreen(const GameRules& rules, int fights, std::uint64_t seed) {
  Game g = NewGame(rules, seed);
  g.keep_received = true;
  Events events;
  const std::int64_t lateLandingMs = Slowest(rules);
  std::uint32_t castAt = 0;
  int fightsSeen = 0;
  Reader r;
  std::vector<HpMessage> unread;
  for (std::uint32_t t = 0; FightsEnded(g.tally) < fights; t += kStepMs) {
    Tick(g, t, events);
    events.clear();
    if (g.tally.fights != fightsSeen) {  // a new fish
      fightsSeen = g.tally.fights;
      r = Reader{};
      unread.clear();
      r.readyAt[0] = r.readyAt[1] = t;
    }
    if (g.stage != Stage::kHooked || !g.client.shown) {
      g.received.clear();
      unread.clear();
      if (g.stage == Stage::kIdle && t >= castAt) {
        PressKey(g, Skill::kFishing, t, events);
        castAt = t + static_cast<std::uint32_t>(lateLandingMs) + 100;
      }
      continue;
    }
    if (!r.barSeen) {
      r.barSeen = true;
      r.hp = g.client.hp;
      r.grewAt = t;
    }
    // A message that changed nothing shows nothing: the player knows of it only
    // once it must have come (the network's slowest), or once a later message
    // shows, since they come in order.
    unread.insert(unread.end(), g.received.begin(), g.received.end());
    g.received.clear();
    std::size_t shown = 0;  // messages up to the last that changed the bar
    for (std::size_t i = 0; i < unread.size(); ++i)
      if (unread[i].hp != (i ? unread[i - 1].hp : r.hp)) shown = i + 1;
    std::size_t read = 0;
    for (; read < unread.size(); ++read) {
      const HpMessage& m = unread[read];
      if (read >= shown && t < LatestArrival(r, m, rules)) break;
      Read(r, m, rules);
    }
    unread.erase(unread.begin(), unread.begin() + static_cast<std::ptrdiff_t>(read));
    // Nothing seen of the ticks yet: a bar that has not grown for a tick's time
    // and the network's says the fish was tired a moment ago.
    if (!r.word && !r.ticksKnown && t - r.grewAt >= rules.tick_ms + lateLandingMs) {
      r.word = true;
      r.reeling = false;
      r.until = kNoChangeKnown;
    }
    if (!r.word) continue;
    const int s = r.reeling ? 1 : 0;
    const bool holds = r.until == kNoChangeKnown || t + lateLandingMs < r.until;
    if (!holds || t < r.readyAt[s]) continue;
    PressKey(g, Skill::kShot, t, events);
    PressKey(g, r.reeling ? Skill::kReeling : Skill::kPumping, t, events);
    r.readyAt[s] = t + kSkillReuseMs + rules.jitter_ms;
  }
  return g.tally;
}
