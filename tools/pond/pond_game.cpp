#include "pond_game.h"

#include <algorithm>

#include "pond_geometry.h"

namespace pond {

namespace {

const char* SkillName(Skill s) {
  switch (s) {
    case Skill::kFishing:
      return "fishing";
    case Skill::kReeling:
      return "reeling";
    case Skill::kPumping:
      return "pumping";
    case Skill::kShot:
      break;
  }
  return "shot";
}

std::string Hp(const Game& g) { return " hp=" + std::to_string(g.hp); }

// Deception turns both the regeneration and the skills' success round, so the bar
// still grows exactly while Reeling is the skill that works.
bool ReelingWorks(const Game& g) { return g.fighting != g.deceptive; }

std::string StateText(const Game& g) {
  return std::string(g.fighting ? " fighting" : " tired") + (g.deceptive ? " deceptive" : "");
}

// When something sent at `from` gets through the network: a delay and a jitter
// later, sometimes a spike more (as a lost packet's resending), but never before
// what was sent earlier on the same way (`last`). Without spikes nothing more is
// drawn, so a seed plays as it did before there were any.
std::uint32_t Arrival(Game& g, std::uint32_t& last, std::uint32_t from) {
  std::uint32_t wait = g.rules.delay_ms + RandomBetween(g.net, 0, g.rules.jitter_ms);
  if (g.rules.spike_percent > 0 && Chance(g.net, g.rules.spike_percent)) {
    wait += RandomBetween(g.net, kSpikeMinMs, kSpikeMaxMs);
  }
  last = std::max(last, from + wait);
  return last;
}

void SendHp(Game& g, std::uint32_t at, bool shows_bar = false, MessageTells tells = {}) {
  g.messages.push_back({Arrival(g, g.last_arrival, at), g.hp, g.deceptive, shows_bar, at, tells});
}

// The client sees no more of a fight that is over.
void ForgetFight(Game& g) {
  g.messages.clear();
  g.client = ClientBar{};
  g.bar_timer_at = kNever;
}

// The game draws a fish of the player's level, or one below or above it.
int FishLevel(Game& g) {
  const int roll = static_cast<int>(RandomBetween(g.rng, 0, 99));
  const int level = roll < kFishLevelDownPercent                         ? g.rules.level - 1
                    : roll < kFishLevelDownPercent + kFishLevelUpPercent ? g.rules.level + 1
                                                                         : g.rules.level;
  return std::clamp(level, kMinLevel, kMaxLevel);
}

void Hook(Game& g, std::uint32_t at, Events& out) {
  g.stage = Stage::kHooked;
  g.fish_level = FishLevel(g);
  g.fish = RandomFish(g.rng, g.fish_level);
  if (g.rules.fight_seconds) g.fish.seconds = static_cast<int>(g.rules.fight_seconds);
  g.hp = g.fish.max_hp;
  g.fighting = g.rules.first_state == FirstState::kRandom
                   ? Chance(g.rng, g.rules.fighting_first_percent)
                   : g.rules.first_state == FirstState::kFighting;
  g.deceptive = g.rules.upper_grade && Chance(g.rng, g.rules.deceive_percent);
  g.ticks = 0;
  g.time_left = g.fish.seconds;
  g.next_tick = at + g.rules.tick_ms;
  g.shot_charged = false;
  g.reeling_ready_at = g.pumping_ready_at = at;
  ForgetFight(g);
  g.client.hp = g.hp;
  SendHp(g, at);  // the fight's start, which the client's own clock goes by
  if (g.rules.bar_timer) {
    g.bar_timer_at = g.messages.back().at +
                     RandomBetween(g.net, g.rules.bar_timer_min_ms, g.rules.bar_timer_max_ms);
  }
  ++g.tally.fights;
  out.push_back("hooked" + Hp(g) + " max=" + std::to_string(g.fish.max_hp) + " regen=" +
                std::to_string(g.fish.regen) + " time=" + std::to_string(g.fish.seconds) +
                " level=" + std::to_string(g.fish_level) + StateText(g));
}

void EndFight(Game& g, int& count, const char* what, Events& out) {
  g.stage = Stage::kIdle;
  g.shot_charged = false;
  ForgetFight(g);
  ++count;
  out.push_back(what);
}

// The server's second: escape at twice the HP, the time running out, or
// regeneration and, every second tick, perhaps a change of state; the HP is sent
// whether it changed or not.
void ServerTick(Game& g, Events& out) {
  const std::uint32_t at = g.next_tick;
  ++g.ticks;
  g.next_tick += g.rules.tick_ms;
  if (g.hp >= 2 * g.fish.max_hp) return EndFight(g, g.tally.escaped, "escaped", out);
  if (g.time_left <= 0) return EndFight(g, g.tally.timed_out, "timed-out", out);
  --g.time_left;
  const MessageTells told{g.ticks, true, ReelingWorks(g)};
  if (told.reeling_worked) g.hp += g.fish.regen;
  if (g.ticks % 2 == 1) {
    if (Chance(g.rng, g.rules.flip_percent)) g.fighting = !g.fighting;
    if (g.rules.upper_grade && Chance(g.rng, g.rules.deceive_percent)) g.deceptive = !g.deceptive;
  }
  SendHp(g, at, !g.rules.bar_timer && g.ticks == kBarFirstTick, told);
  out.push_back("tick" + Hp(g) + StateText(g));
}

void Cast(Game& g, std::uint32_t at, Events& out) {
  if (g.stage == Stage::kHooked) {
    // What a tool does that takes the fight for a closed fishing window.
    ++g.tally.midfight;
    out.push_back("cast midfight" + Hp(g));
    return;
  }
  if (g.stage == Stage::kWaiting) {
    out.push_back("cast-ignored");
    return;
  }
  if (g.rules.no_window_after >= 0 && g.tally.fights >= g.rules.no_window_after) {
    // As when the bait has run out: the cast opens no fishing window.
    out.push_back("cast no-window");
    return;
  }
  g.stage = Stage::kWaiting;
  g.bite_at = at + RandomBetween(g.rng, g.rules.bite_min_ms, g.rules.bite_max_ms);
  ++g.tally.casts;
  out.push_back("cast");
}

void Shot(Game& g, Events& out) {
  // A rod already charged takes no second charge.
  out.push_back(g.shot_charged ? "shot unused" : "shot");
  g.shot_charged = true;
}

void ReelOrPump(Game& g, Skill skill, std::uint32_t at, Events& out) {
  const std::string what = std::string("skill ") + SkillName(skill);
  std::uint32_t& ready_at = skill == Skill::kReeling ? g.reeling_ready_at : g.pumping_ready_at;
  if (at < ready_at) {
    ++g.tally.refused;
    out.push_back(what + " refused");
    return;
  }
  ready_at = at + kSkillReuseMs;
  const int damage = SkillDamage(g.rules.level, g.rules.rod_grade, g.shot_charged);
  g.shot_charged = false;  // whatever comes of the skill
  if (Chance(g.rng, g.rules.resist_percent)) {
    ++g.tally.resisted;
    SendHp(g, at, false, {-1, false, false});
    out.push_back(what + " resisted" + Hp(g));
    return;
  }
  const MessageTells told{-1, true, ReelingWorks(g)};
  const bool right = (skill == Skill::kReeling) == told.reeling_worked;
  g.hp = std::max(0, right ? g.hp - damage : g.hp + damage);
  ++(right ? g.tally.right : g.tally.wrong);
  out.push_back(what + (right ? " right" : " wrong") + Hp(g));
  if (g.hp == 0) return EndFight(g, g.tally.caught, "caught", out);
  if (g.hp > 2 * g.fish.max_hp) return EndFight(g, g.tally.escaped, "escaped", out);
  SendHp(g, at, false, told);
}

void Land(Game& g, Skill skill, std::uint32_t at, Events& out) {
  if (skill == Skill::kFishing) return Cast(g, at, out);
  if (g.stage != Stage::kHooked) {
    out.push_back(std::string("skill-ignored ") + SkillName(skill));
    return;
  }
  if (skill == Skill::kShot) return Shot(g, out);
  ReelOrPump(g, skill, at, out);
}

std::uint32_t NextLanding(const Game& g) {
  return g.landing.empty() ? kNever : g.landing.front().at;
}

std::uint32_t NextArrival(const Game& g) {
  return g.messages.empty() ? kNever : g.messages.front().at;
}

void Receive(ClientBar& c, const HpMessage& m) {
  c.hp = m.hp;
  c.deceptive = m.deceptive;
  c.shown = c.shown || m.shows_bar;
}

// The client's bar at `now`, from the messages received by then.
ClientBar ClientAt(const Game& g, std::uint32_t now) {
  ClientBar c = g.client;
  for (const HpMessage& m : g.messages) {
    if (m.at > now) break;
    Receive(c, m);
  }
  c.shown = c.shown || g.bar_timer_at <= now;
  return c;
}

}  // namespace

Game NewGame(const GameRules& rules, std::uint64_t seed) {
  Game g;
  g.rules = rules;
  g.rng.state = seed;
  g.net.state = ~seed;
  return g;
}

void StartHooked(Game& game, std::uint32_t now, Events& out) {
  Hook(game, now, out);
  ForgetFight(game);
  game.client = {true, game.hp, game.deceptive};
}

void Tick(Game& g, std::uint32_t now, Events& out) {
  for (;;) {
    // A landing and a tick at the same moment: the server's tick first.
    const std::uint32_t bite = g.stage == Stage::kWaiting ? g.bite_at : kNever;
    const std::uint32_t tick = g.stage == Stage::kHooked ? g.next_tick : kNever;
    const std::uint32_t land = NextLanding(g);
    const std::uint32_t next = std::min({bite, tick, land});
    if (next > now) break;
    if (next == bite) {
      Hook(g, bite, out);
    } else if (next == tick) {
      ServerTick(g, out);
    } else {
      const Landing l = g.landing.front();
      g.landing.pop_front();
      Land(g, l.skill, l.at, out);
    }
  }
  // The client's side changes nothing on the server's, so it can follow.
  g.client = ClientAt(g, now);
  if (g.bar_timer_at <= now) g.bar_timer_at = kNever;
  while (!g.messages.empty() && g.messages.front().at <= now) {
    if (g.keep_received) g.received.push_back(g.messages.front());
    g.messages.pop_front();
  }
}

void PressKey(Game& g, Skill skill, std::uint32_t now, Events& out) {
  Tick(g, now, out);
  g.landing.push_back({Arrival(g, g.last_landing, now), skill});
  Tick(g, now, out);
}

std::uint32_t NextChange(const Game& g) {
  std::uint32_t next = std::min({NextLanding(g), NextArrival(g), g.bar_timer_at});
  if (g.stage == Stage::kWaiting) next = std::min(next, g.bite_at);
  if (g.stage == Stage::kHooked) next = std::min(next, g.next_tick);
  return next;
}

int BarLength(int hp, int max_hp) {
  if (hp <= 0 || max_hp <= 0) return 0;
  const long long full = 2LL * max_hp;
  return static_cast<int>(
      std::min<long long>(kBarFullWidth, (hp * 1LL * kBarFullWidth + full - 1) / full));
}

Scene View(const Game& g, std::uint32_t now) {
  Scene v;
  // The fishing window opens and closes with the server's stage; only the bar
  // waits for its messages.
  v.panel = g.stage != Stage::kIdle;
  if (g.stage != Stage::kHooked) return v;
  const ClientBar c = ClientAt(g, now);
  v.bar = c.shown;
  if (v.bar) {
    v.length = BarLength(c.hp, g.fish.max_hp);
    v.deceptive = c.deceptive;
  }
  return v;
}

int FightsEnded(const Tally& t) { return t.caught + t.escaped + t.timed_out; }

std::string SummaryLine(const Tally& t) {
  const std::pair<const char*, int> fields[] = {
      {"casts", t.casts},       {"caught", t.caught},   {"escaped", t.escaped},
      {"right", t.right},       {"wrong", t.wrong},     {"timed_out", t.timed_out},
      {"resisted", t.resisted}, {"refused", t.refused}, {"midfight", t.midfight},
      {"fights", t.fights}};
  std::string line = "summary";
  for (const auto& [name, value] : fields)
    line += std::string(" ") + name + "=" + std::to_string(value);
  return line;
}

}  // namespace pond
