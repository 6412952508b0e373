// The fishing mini-game itself, without any window: what happens to the line and
// the fish as time passes and skills arrive, and what there is to draw.
// Times are milliseconds since the program started; every change is reported as
// one log event (without its timestamp) appended to the caller's list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pond_random.h"

namespace pond {

enum class Skill { kFishing, kReeling, kPumping, kShot };
enum class Stage { kIdle, kWaiting, kHooked };  // waiting: line out, no bite yet
enum class Phase { kResting, kFighting };
enum class FirstPhase { kRandom, kResting, kFighting };

struct GameRules {
  std::uint32_t grace_ms = 2000;
  std::uint32_t escape_after_ms = 60000;
  std::uint32_t bite_min_ms = 1000;
  std::uint32_t bite_max_ms = 3000;
  std::uint32_t phase_min_ms = 3000;
  std::uint32_t phase_max_ms = 7000;
  FirstPhase first_phase = FirstPhase::kRandom;
};

constexpr int kRightDamage = 12;
constexpr int kShotDamage = 20;
constexpr int kWrongHeal = 8;
constexpr std::uint32_t kDriftStepMs = 100;

struct Tally {
  int casts = 0;
  int caught = 0;
  int escaped = 0;
  int right = 0;
  int wrong = 0;
  int ambiguous = 0;
};

struct Game {
  GameRules rules;
  Rng rng;
  Stage stage = Stage::kIdle;
  std::uint32_t bite_at = 0;
  std::uint32_t hooked_at = 0;
  int hp = 0;
  Phase phase = Phase::kResting;
  std::uint32_t phase_start = 0;
  std::uint32_t phase_end = 0;
  int drift = 0;  // HP per step while fighting: +1 or -1
  std::uint32_t next_drift = 0;
  bool shot_armed = false;
  Tally tally;
};

// What the window shows; equal views draw the same pixels.
struct GameView {
  bool panel = false;
  bool bar = false;
  int hp = 0;
  int ripple = 0;  // the ripples' phase (pond_picture.h); the window sets it

  friend bool operator==(GameView a, GameView b) {
    return a.panel == b.panel && a.bar == b.bar && a.hp == b.hp && a.ripple == b.ripple;
  }
  friend bool operator!=(GameView a, GameView b) { return !(a == b); }
};

using Events = std::vector<std::string>;

Game NewGame(const GameRules& rules, std::uint64_t seed);

// Opens the fishing window with a fish already on the line.
void StartHooked(Game& game, std::uint32_t now, Events& out);

// Brings the game up to `now`: bites, phase changes, drift, escape, in time order.
void Tick(Game& game, std::uint32_t now, Events& out);

// A skill used at `now`; catches up with Tick first. A cast while a fish is on the
// line is a wrong skill: it is what a tool does that takes the fight for a closed
// fishing window.
void UseSkill(Game& game, Skill skill, std::uint32_t now, Events& out);

GameView View(const Game& game);

std::string SummaryLine(const Tally& tally);

}  // namespace pond
