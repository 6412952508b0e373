// The fishing mini-game itself, without any window: the line, the bite and the
// fight as the game's server plays it, second by second, and what there is to draw.
//
// A hooked fish either fights (its HP regenerates every second, and only Reeling
// succeeds) or is tired (its HP holds, and only Pumping succeeds). A skill that
// fails heals the fish by its damage; at twice its HP the fish escapes, at 0 it is
// caught, and when its time runs out it gets away.
//
// Times are milliseconds since the program started. The network stands between
// the player and the server both ways: a key's skill lands a delay (and a jitter,
// now and then a spike) after the key, and every HP message the server sends
// reaches the client's screen a delay (and a jitter, now and then a spike) after
// it was sent, in order. The screen shows what the client has received, never
// the server's own HP. Every change is reported as one log event (without its
// timestamp) appended to the caller's list.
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

constexpr std::uint32_t kNever = UINT32_MAX;       // a time that never comes
constexpr std::uint32_t kBarHiddenMs = 3000;       // the client shows no bar at first
constexpr std::uint32_t kBarTimerSpreadMs = 1000;  // a client timer shows it within the 4th s
constexpr std::uint32_t kBarTimerLatestMs = 5000;  // or, on some clients, as late as this
constexpr int kBarFirstTick = 3;                   // or the client shows it on this tick's HP
constexpr std::uint32_t kSpikeMinMs = 300;         // a spike holds a key or message back
constexpr std::uint32_t kSpikeMaxMs = 800;         // this much more, as a resent packet
constexpr std::uint32_t kSkillReuseMs = 2000;      // Reeling and Pumping, each its own
constexpr int kFishLevelDownPercent = 35;          // the fish one level below the player's
constexpr int kFishLevelUpPercent = 15;            // and one above

struct GameRules {
  int level = 15;                // the player's: his skills', and the fish's give or take one
  int rod_grade = 0;             // 0 (no grade) .. 5 (S)
  std::uint32_t delay_ms = 75;   // each way: key to skill landing, HP message to the screen
  std::uint32_t jitter_ms = 0;   // each key and message waits 0..this more
  int spike_percent = 0;         // and this often a spike more, kSpikeMinMs..kSpikeMaxMs
  std::uint32_t tick_ms = 1000;  // the server's step of a fight
  bool upper_grade = false;      // night-lure fish, with their deceptive state
  bool bar_timer = false;        // the client's own timer first shows the bar, not tick 3
  // That timer fires this long after the fight's start message reaches the client.
  std::uint32_t bar_timer_min_ms = kBarHiddenMs;
  std::uint32_t bar_timer_max_ms = kBarHiddenMs + kBarTimerSpreadMs - 1;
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
  int escaped = 0;  // reached twice their HP
  int right = 0;    // skills that succeeded
  int wrong = 0;    // skills that failed and healed the fish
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

// What an HP message tells of the state: the fight's tick number (0: the
// fight's start, -1: a skill's landing), and whether Reeling worked then (for a
// tick, before its change of state; a resisted skill tells nothing).
struct MessageTells {
  int tick = 0;
  bool state = false;
  bool reeling_worked = false;
};

// The HP as the server sent it, due on the client's screen at `at`.
struct HpMessage {
  std::uint32_t at;
  int hp;
  bool deceptive;
  bool shows_bar;  // the first showing of the bar
  // What the message tells a reader who knows what it was (the benchmark's
  // players): sent then, and what it showed of the state (MessageTells).
  std::uint32_t sent_at = 0;
  MessageTells tells;
};

// What the client draws from the messages it has received.
struct ClientBar {
  bool shown = false;
  int hp = 0;
  bool deceptive = false;
};

struct Game {
  GameRules rules;
  Rng rng;
  Rng net;  // the network's jitter, apart so that it leaves the fish as they are
  Stage stage = Stage::kIdle;
  std::uint32_t bite_at = 0;
  // The fight under way.
  Fish fish;
  int fish_level = 0;
  int hp = 0;
  bool fighting = false;
  bool deceptive = false;  // upper grade: regeneration and success turned round
  int ticks = 0;
  int time_left = 0;
  std::uint32_t next_tick = 0;
  bool shot_charged = false;
  std::uint32_t reeling_ready_at = 0;
  std::uint32_t pumping_ready_at = 0;
  std::deque<Landing> landing;  // keys pressed, their skills not landed yet
  std::uint32_t last_landing = 0;
  std::deque<HpMessage> messages;  // sent, not on the client's screen yet
  std::uint32_t last_arrival = 0;
  ClientBar client;
  std::uint32_t bar_timer_at = kNever;  // the client's timer shows the bar then
  Tally tally;
  // When set, the messages that reached the client are kept here too, for a
  // player that reads them; the player empties it.
  bool keep_received = false;
  std::vector<HpMessage> received;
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

// Brings the game up to `now`: bites, ticks and landings, in time order, and the
// messages that reached the client by then.
void Tick(Game& game, std::uint32_t now, Events& out);

// A key for `skill` is pressed at `now`; the skill lands a delay and a jitter
// later, never before the keys pressed earlier.
void PressKey(Game& game, Skill skill, std::uint32_t now, Events& out);

// When the game next changes by itself (a bite, a tick, a landing, a message
// reaching the client, the client's timer showing the bar); kNever when nothing
// is due.
std::uint32_t NextChange(const Game& game);

// The bar's length for that HP: HP / (2 x max HP) of the full width, a pixel for
// any HP left.
int BarLength(int hp, int max_hp);

// What the client shows at `now`: the HP it has received by then.
Scene View(const Game& game, std::uint32_t now);

// Fights over: caught, escaped and timed out.
int FightsEnded(const Tally& tally);

std::string SummaryLine(const Tally& tally);

}  // namespace pond
