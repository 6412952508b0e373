// What the loop learns of the game server's second from the fish HP bar alone,
// and which skill that says to use, and when.
//
// The server plays a fight in ticks a second apart. At each tick a fighting fish
// regenerates (the bar grows a few pixels) and a tired one holds; the state can
// change only on every second tick. Every HP change reaches the screen a network
// delay later, jittered, and so does each of our keys on its way to the server.
//
// So the watch:
// - learns when the ticks' messages arrive from the bar's own small growth steps,
//   and keeps that phase as the fight goes on, mending it when steps fall elsewhere;
// - reads each tick as the bar just before it against the bar just after it: grew
//   (the fish fights, Reeling works) or held (it is tired, Pumping works);
// - acts right after the ticks at which the state cannot change, for the state then
//   holds until our skill has landed, as long as a key still lands before the next
//   tick (a round trip of our keys, as their landings show it). Which ticks those
//   are it learns only from the changes it sees, whenever the bar first showed: a
//   change between two ticks' readings happened at the first one. Until then any
//   tick may be one.
// - never presses a skill within its reuse, which the server would refuse.
// Steps that keep another rhythm, two intervals alike, stand for a server with a
// second of its own, which the watch then follows the same way. Until it has the
// phase, or while the steps keep no rhythm, it plays the plain pass: Reeling as
// soon as the bar grows, Pumping once it has not grown for the pause between two
// lengths; how our last skill landed says which, too.
//
// Times are the loop's clock in milliseconds; lengths are screen pixels.
#pragma once

#include <cstdint>

enum class FightSkill { None, Reeling, Pumping };

constexpr std::int64_t kTickMs = 1000;        // the server's second
constexpr std::int64_t kSkillReuseMs = 2000;  // Reeling's and Pumping's, each its own

struct BarSample {
  std::int64_t at = 0;
  int length = 0;
};

struct TickWatch {
  // Growth of at most this many pixels between two samples is the fish's own
  // regeneration; anything more, or any fall, is a skill landing.
  int regenStepMax = 6;

  static constexpr int kKept = 64;  // samples: the last six seconds or so
  BarSample samples[kKept];
  int count = 0;  // samples seen in this fight; the latest is samples[(count-1) % kKept]

  // The phase: a tick's message arrives about at tickAt + k x period. The period is
  // the game's second, or on a server that keeps another, what the steps show.
  bool phaseKnown = false;
  std::int64_t tickAt = 0;
  std::int64_t period = kTickMs;
  std::int64_t phaseSetAt = 0;     // the step that set the phase
  std::int64_t lonelyStepAt = -1;  // a step not yet matched by one a second apart
  std::int64_t otherApart = -1;    // the last two steps' interval, when not a second
  int misfits = 0;                 // steps in a row outside every tick's window

  // Ticks at which the state cannot change: those an even number of ticks from
  // the one whose message arrives at evenTickAt.
  std::int64_t evenTickAt = 0;
  bool parityLearnt = false;  // from a change seen; until then any tick may be one

  std::int64_t lastReadTick = INT64_MIN;  // ticks read so far, by index from tickAt
  int lastReading = 0;                    // its reading (TickReading)
  std::int64_t actedTick = INT64_MIN;     // the last tick a skill was chosen after

  // The plain pass while the phase is unknown.
  std::int64_t grewAt = 0;       // the bar last grew, or the fight's first sample
  std::int64_t nextPlainAt = 0;  // no plain-pass skill before this

  std::int64_t lastPressed[3] = {INT64_MIN / 2, INT64_MIN / 2, INT64_MIN / 2};  // by FightSkill
  FightSkill lastSkill = FightSkill::None;  // pressed last, its landing not yet seen

  // From a key to its skill's landing on the screen: the network both ways and a
  // sample's wait. The latest few; -1 until seen.
  static constexpr int kRoundTripsKept = 3;
  std::int64_t roundTrips[kRoundTripsKept] = {-1, -1, -1};
  int roundTripsSeen = 0;
  // When each skill's latest landing showed (by FightSkill): a key held back on its
  // way lands late, and its reuse on the server runs from there.
  std::int64_t landingSeenAt[3] = {INT64_MIN / 2, INT64_MIN / 2, INT64_MIN / 2};

  // The latest word on the fish's state: a regeneration step says it fights; our
  // skill's landing says it fights or is tired (the bar falls when the skill was
  // right, and rises as it heals the fish when it was wrong).
  std::int64_t stateSeenAt = INT64_MIN / 2;
  bool stateSeenFighting = false;
};

// A new fight, its bar measured up to cap pixels.
TickWatch NewTickWatch(int cap);
// A new fight on the same network as `last`: the round trips of our keys that it
// measured still hold, so a key held back shows as such from the first landing on.
TickWatch NewTickWatch(int cap, const TickWatch& last);

// A length measured at `at`.
void SawBar(TickWatch& w, std::int64_t at, int length);

// The skill to press now, if any. betweenRuns and afterSkill are the plain pass's
// pauses, for while the phase is unknown.
FightSkill SkillDue(TickWatch& w, std::int64_t now, std::int64_t betweenRuns,
                    std::int64_t afterSkill);

// When to measure the bar next: `pause` after the last sample was due, or as a
// skill's reuse ends if that comes sooner, and not before now. A pause that ended
// late (Windows wakes a sleeper on its timer's tick, later still on a busy CPU)
// shortens the next, so the samples keep their pace and a late one costs no tick;
// one more than a pause late (a hold, a slow key) starts the pace afresh from now.
std::int64_t NextSampleAt(const TickWatch& w, std::int64_t due, std::int64_t now,
                          std::int64_t pause);

// The skill went out at `at`.
void Pressed(TickWatch& w, FightSkill skill, std::int64_t at);
