// The fishing mini-game itself, without any window: the line, the bite and the
// fight as the game's server plays it, second by second, and what there is to draw.
//
// A hooked fish either fights (its HP regenerates every second, and only Reeling
// succeeds) or is tired (its HP holds, and only Pumping succeeds). A skill that
// fails heals the fish by its damage; at twice its HP the fish escapes, at 0 it is
// caught, and when its time runs out it gets away.
//
// Times are milliseconds since the program started. A key arrives at one time and
// its skill lands a network delay later. Every change is reported as one log event
// (without its timestamp) appended to the caller's list.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "pond_fish.h"
#include "pond_random.h"

namespace pond {

enum class Skill { kFishing, kReeling, kPumping, kShot };
enum class Stage { kIdle, kWaiting, kHooked };  // waiting: line out, no bite yet
enum class FirstState { kRandom, kFighting, kTired };

constexpr std::uint32_t kTickMs = 1000;        // the server's step of a fight
constexpr std::uint32_t kBarHiddenMs = 3000;   // the client shows no bar at first
constexpr std::uint32_t kSkillReuseMs = 2000;  // Reeling and Pumping, each its own

struct GameRules {
  int level = 15;               // the fish's, and the player's Reeling and Pumping
  int rod_grade = 0;            // 0 (no grade) .. 5 (S)
  std::uint32_t delay_ms = 75;  // from a key arriving to its skill landing
  bool upper_grade = false;     // night-lure fish, with their deceptive state
  std::uint32_t bite_min_ms = 1000;
  std::uint32_t bite_max_ms = 3000;
  FirstState first_state = FirstState::kRandom;
  int fighting_first_percent = 20;  // a random first state is fighting this often
  int flip_percent = 30;            // the state flips this often, every second tick
  int deceive_percent = 10;         // upper grade: deceptive at first and flips this often
  int resist_percent = 9;           // a landing skill is resisted this often
  std::uint32_t fight_seconds = 0;  // 0: the fish's own time
  int no_window_after = -1;         // casts open no fishing window after this many fights
};

struct Tally {
  int casts = 0;
  int caught = 0;
  int escaped = 0;    // reached twice their HP
  int right = 0;      // skills that succeeded
  int wrong = 0;      // skills that failed and healed the fish
  int ambiguous = 0;  // no longer counted; kept so readers of the line still parse it
  int timed_out = 0;
  int resisted = 0;
  int refused = 0;   // pressed during the skill's reuse
  int midfight = 0;  // casts made while a fish was on the line
  int fights = 0;
};

struct Landing {
  std::uint32_t at;
  Skill skill;
};

struct Game {
  GameRules rules;
  Rng rng;
  Stage stage = Stage::kIdle;
  std::uint32_t bite_at = 0;
  // The fight under way.
  Fish fish;
  int hp = 0;
  bool fighting = false;
  bool deceptive = false;  // upper grade: regeneration and success turned round
  int ticks = 0;
  int time_left = 0;
  std::uint32_t next_tick = 0;
  std::uint32_t bar_from = 0;  // the client shows the bar from then on
  bool shot_charged = false;
  std::uint32_t reeling_ready_at = 0;
  std::uint32_t pumping_ready_at = 0;
  std::deque<Landing> landing;  // keys arrived, their skills not landed yet
  Tally tally;
};

// What the pond's window shows; equal scenes draw the same pixels.
struct Scene {
  bool panel = false;
  bool bar = false;
  int length = 0;          // of the bar, in the pond's pixels
  bool deceptive = false;  // the bar drawn in the deceptive state's colour
  int ripple = 0;          // the ripples' phase (pond_picture.h); the window sets it

  friend bool operator==(Scene a, Scene b) {
    return a.panel == b.panel && a.bar == b.bar && a.length == b.length &&
           a.deceptive == b.deceptive && a.ripple == b.ripple;
  }
  friend bool operator!=(Scene a, Scene b) { return !(a == b); }
};

using Events = std::vector<std::string>;

Game NewGame(const GameRules& rules, std::uint64_t seed);

// Opens the fishing window with a fish on the line whose bar shows at once, as
// when the player starts the tool in mid-fight.
void StartHooked(Game& game, std::uint32_t now, Events& out);

// Brings the game up to `now`: bites, ticks and landings, in time order.
void Tick(Game& game, std::uint32_t now, Events& out);

// A key for `skill` arrives at `now`; the skill lands a delay later.
void PressKey(Game& game, Skill skill, std::uint32_t now, Events& out);

// When the game next changes by itself (a bite, a tick, the bar showing, a
// landing); UINT32_MAX when nothing is due.
std::uint32_t NextChange(const Game& game);

// The bar's length for that HP: HP / (2 x max HP) of the full width, a pixel for
// any HP left.
int BarLength(int hp, int max_hp);

Scene View(const Game& game, std::uint32_t now);

// Fights over: caught, escaped and timed out.
int FightsEnded(const Tally& tally);

std::string SummaryLine(const Tally& tally);

}  // namespace pond
