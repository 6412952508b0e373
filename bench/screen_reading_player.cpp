#include "screen_reading_player.h"

#include <vector>

namespace {

using namespace pond;

constexpr std::uint32_t kStepMs = 10;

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
  std::uint32_t tickZero = 0;  // the server's time of tick 0, once the ticks are known
  // The latest word on the state: Reeling works (or Pumping), until the server's
  // time `until` (kNever: nothing known says when it may change).
  bool word = false;
  bool reeling = false;
  std::uint32_t until = 0;
  std::uint32_t readyAt[2] = {0, 0};  // Pumping, Reeling: the earliest next key
};

// The first tick after the server's time t at which the state may change.
std::uint32_t NextChangeAfter(const Reader& r, std::uint32_t t, std::uint32_t tickMs) {
  int k = static_cast<int>((t - r.tickZero) / tickMs) + 1;
  if (r.flipsKnown && (k & 1) != r.flipParity) ++k;
  return r.tickZero + static_cast<std::uint32_t>(k) * tickMs;
}

void Read(Reader& r, const HpMessage& m, const GameRules& rules) {
  const bool grew = m.hp > r.hp;
  r.hp = m.hp;
  if (m.tells.tick > 0) {
    if (grew) r.grewAt = m.at;
    if (grew && !r.ticksKnown) {
      r.ticksKnown = true;
      r.tickZero = m.sent_at - static_cast<std::uint32_t>(m.tells.tick) * rules.tick_ms;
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
    r.until = mayChangeHere ? m.sent_at : m.sent_at + rules.tick_ms;
    return;
  }
  if (m.tells.tick == -1 && m.tells.state) {
    r.word = true;
    r.reeling = m.tells.reeling_worked;
    r.until = r.ticksKnown ? NextChangeAfter(r, m.sent_at, rules.tick_ms) : kNever;
  }
}

}  // namespace

Tally PlayReadingTheScreen(const GameRules& rules, int fights, std::uint64_t seed) {
  Game g = NewGame(rules, seed);
  g.keep_received = true;
  Events events;
  const std::uint32_t castAgainMs = rules.delay_ms + rules.jitter_ms + 100;
  const std::uint32_t lateLandingMs = rules.delay_ms + rules.jitter_ms;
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
    if (g.stage == Stage::kIdle) {
      g.received.clear();
      unread.clear();
      if (t >= castAt) {
        PressKey(g, Skill::kFishing, t, events);
        castAt = t + castAgainMs;
      }
      continue;
    }
    if (g.stage != Stage::kHooked || !g.client.shown) {
      g.received.clear();
      unread.clear();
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
      if (read >= shown && t < m.sent_at + lateLandingMs) break;
      Read(r, m, rules);
    }
    unread.erase(unread.begin(), unread.begin() + static_cast<std::ptrdiff_t>(read));
    // Nothing seen of the ticks yet: a bar that has not grown for a tick's time
    // and the network's says the fish was tired a moment ago.
    if (!r.word && !r.ticksKnown && t - r.grewAt >= rules.tick_ms + lateLandingMs) {
      r.word = true;
      r.reeling = false;
      r.until = kNever;
    }
    if (!r.word) continue;
    const int s = r.reeling ? 1 : 0;
    const bool holds = r.until == kNever || t + lateLandingMs < r.until;
    if (!holds || t < r.readyAt[s]) continue;
    PressKey(g, Skill::kShot, t, events);
    PressKey(g, r.reeling ? Skill::kReeling : Skill::kPumping, t, events);
    r.readyAt[s] = t + kSkillReuseMs + rules.jitter_ms;
  }
  return g.tally;
}
