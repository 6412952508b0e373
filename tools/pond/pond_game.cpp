#include "pond_game.h"

#include <algorithm>

#include "pond_geometry.h"

namespace pond {

namespace {

const char* PhaseName(Phase p) { return p == Phase::kResting ? "resting" : "fighting"; }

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

void BeginPhase(Game& g, Phase phase, std::uint32_t at, Events& out) {
  g.phase = phase;
  g.phase_start = at;
  g.phase_end = at + RandomBetween(g.rng, g.rules.phase_min_ms, g.rules.phase_max_ms);
  // Towards the middle, so drifting alone never pins the bar at either end.
  g.drift = g.hp < kFullHp / 2 ? 1 : -1;
  g.next_drift = at + kDriftStepMs;
  out.push_back(std::string("phase ") + PhaseName(phase));
}

void Hook(Game& g, std::uint32_t at, Events& out) {
  g.stage = Stage::kHooked;
  g.hooked_at = at;
  g.hp = kFullHp;
  g.shot_armed = false;
  out.push_back("hooked hp=" + std::to_string(g.hp));
  Phase first = g.rules.first_phase == FirstPhase::kFighting ? Phase::kFighting : Phase::kResting;
  if (g.rules.first_phase == FirstPhase::kRandom) {
    first = RandomBetween(g.rng, 0, 1) ? Phase::kFighting : Phase::kResting;
  }
  BeginPhase(g, first, at, out);
}

void CloseWindow(Game& g) {
  g.stage = Stage::kIdle;
  g.hp = 0;
  g.shot_armed = false;
}

// The earliest thing due while a fish is hooked; true when it is due by `now`.
bool HookedStep(Game& g, std::uint32_t now, Events& out) {
  const std::uint32_t escape_at = g.hooked_at + g.rules.escape_after_ms;
  const bool fighting = g.phase == Phase::kFighting;
  const std::uint32_t drift_at = fighting ? std::min(g.next_drift, g.phase_end) : g.phase_end;
  const std::uint32_t next = std::min({escape_at, g.phase_end, drift_at});
  if (next > now) return false;
  if (fighting && g.next_drift <= next && g.next_drift < g.phase_end) {
    // Turn back at either end rather than stop: a fighting fish's HP always moves.
    if (g.hp + g.drift < 1 || g.hp + g.drift > kFullHp) g.drift = -g.drift;
    g.hp = std::clamp(g.hp + g.drift, 1, kFullHp);
    g.next_drift += kDriftStepMs;
  } else if (escape_at == next) {
    CloseWindow(g);
    ++g.tally.escaped;
    out.push_back("escaped");
  } else {
    BeginPhase(g, fighting ? Phase::kResting : Phase::kFighting, g.phase_end, out);
  }
  return true;
}

}  // namespace

Game NewGame(const GameRules& rules, std::uint64_t seed) {
  Game g;
  g.rules = rules;
  g.rng.state = seed;
  return g;
}

void StartHooked(Game& game, std::uint32_t now, Events& out) { Hook(game, now, out); }

void Tick(Game& g, std::uint32_t now, Events& out) {
  if (g.stage == Stage::kWaiting && g.bite_at <= now) Hook(g, g.bite_at, out);
  while (g.stage == Stage::kHooked && HookedStep(g, now, out)) {
  }
}

void UseSkill(Game& g, Skill skill, std::uint32_t now, Events& out) {
  Tick(g, now, out);
  if (skill == Skill::kFishing) {
    if (g.stage == Stage::kHooked) {
      ++g.tally.wrong;
      out.push_back("cast wrong hp=" + std::to_string(g.hp));
      return;
    }
    if (g.stage != Stage::kIdle) {
      out.push_back("cast-ignored");
      return;
    }
    g.stage = Stage::kWaiting;
    g.bite_at = now + RandomBetween(g.rng, g.rules.bite_min_ms, g.rules.bite_max_ms);
    ++g.tally.casts;
    out.push_back("cast");
    return;
  }
  if (g.stage != Stage::kHooked) {
    out.push_back(std::string("skill-ignored ") + SkillName(skill));
    return;
  }
  if (skill == Skill::kShot) {
    g.shot_armed = true;
    out.push_back("shot");
    return;
  }
  const std::string what = std::string("skill ") + SkillName(skill);
  // Nobody could have seen a phase that only just changed, so neither answer counts.
  if (now - g.phase_start < g.rules.grace_ms) {
    ++g.tally.ambiguous;
    out.push_back(what + " ambiguous hp=" + std::to_string(g.hp));
    return;
  }
  const bool right = (skill == Skill::kReeling) == (g.phase == Phase::kResting);
  if (right) {
    g.hp = std::max(0, g.hp - (g.shot_armed ? kShotDamage : kRightDamage));
    ++g.tally.right;
  } else {
    g.hp = std::min(kFullHp, g.hp + kWrongHeal);
    ++g.tally.wrong;
  }
  g.shot_armed = false;
  out.push_back(what + (right ? " right" : " wrong") + " hp=" + std::to_string(g.hp));
  if (g.hp == 0) {
    CloseWindow(g);
    ++g.tally.caught;
    out.push_back("caught");
  }
}

GameView View(const Game& g) {
  GameView v;
  v.panel = g.stage != Stage::kIdle;
  v.bar = g.stage == Stage::kHooked;
  v.hp = v.bar ? g.hp : 0;
  return v;
}

std::string SummaryLine(const Tally& t) {
  return "summary casts=" + std::to_string(t.casts) + " caught=" + std::to_string(t.caught) +
         " escaped=" + std::to_string(t.escaped) + " right=" + std::to_string(t.right) +
         " wrong=" + std::to_string(t.wrong) + " ambiguous=" + std::to_string(t.ambiguous);
}

}  // namespace pond
