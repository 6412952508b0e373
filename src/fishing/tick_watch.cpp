#include "fishing/tick_watch.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// A tick's message arrives within this much of where the phase puts it: the
// network's jitter and the time between two samples.
constexpr std::int64_t kTickWindowMs = 200;
// Two steps this close to a second apart set the phase.
constexpr std::int64_t kRhythmToleranceMs = 150;
// A server with a second of its own: two intervals alike between these bounds,
// and clearly no second.
constexpr std::int64_t kShortestSecondMs = 700;
constexpr std::int64_t kLongestSecondMs = 1700;
constexpr std::int64_t kOtherSecondApartMs = 250;
// A step outside every window may be a late message; two in a row mean the phase
// is wrong (or the server keeps another second).
constexpr int kMisfitsToLosePhase = 2;
// A skill pressed later than this after its tick may land after the next one,
// where the state may have changed: until the round trip of our keys is seen,
// the network's slowest (150 ms each way, tens of ms of jitter).
constexpr std::int64_t kLatestPressMs = 600;
// A skill's landing shows within this much of its key: the network both ways.
constexpr std::int64_t kLandingSeenWithinMs = 1000;
// The skill's reuse runs on the server, from its landing: keys that travel with a
// jitter of their own land this much closer together than they were pressed.
constexpr std::int64_t kReuseMarginMs = 100;
// A round trip this much longer than the others is a key or a message held back
// on a busy network, not the network's usual way.
constexpr std::int64_t kHeldBackMs = 250;
// A landing this much later than the quickest round trip says its key was held
// back: the server's reuse then runs from the landing.
constexpr std::int64_t kLateLandingMs = 150;

enum TickReading { kPending, kGrew, kHeld, kUnknown };

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

const BarSample& SampleAt(const TickWatch& w, int i) { return w.samples[i % TickWatch::kKept]; }
int OldestKept(const TickWatch& w) { return std::max(0, w.count - TickWatch::kKept); }
const BarSample& Latest(const TickWatch& w) { return SampleAt(w, w.count - 1); }

// Growth small enough to be the fish's own regeneration, not a skill landing.
bool IsRegenStep(const TickWatch& w, int step) { return step > 0 && step <= w.regenStepMax; }

bool IsDefinite(TickReading r) { return r == kGrew || r == kHeld; }

std::int64_t TickTime(const TickWatch& w, std::int64_t n) { return w.tickAt + n * w.period; }
// The tick whose message arrives nearest to t.
std::int64_t NearestTick(const TickWatch& w, std::int64_t t) {
  return FloorDiv(t - w.tickAt + w.period / 2, w.period);
}
// The latest tick whose window has begun by `now`.
std::int64_t TickBegunBy(const TickWatch& w, std::int64_t now) {
  return FloorDiv(now - w.tickAt + kTickWindowMs, w.period);
}

// Until a change has shown which ticks those are, any tick may be one.
bool StateCannotChangeAt(const TickWatch& w, std::int64_t n) {
  return !w.parityLearnt || ((n - NearestTick(w, w.evenTickAt)) & 1) == 0;
}

// Grew: a regeneration step within the tick's window (a landing beside it does
// not hide it). Held: the whole window seen, and the bar stood still. Unknown: a
// landing there, or the window's start no longer kept, may hide the tick.
TickReading ReadTick(const TickWatch& w, std::int64_t n) {
  const std::int64_t from = TickTime(w, n) - kTickWindowMs;
  const std::int64_t to = TickTime(w, n) + kTickWindowMs;
  bool grew = false, landing = false;
  for (int i = OldestKept(w) + 1; i < w.count; ++i) {
    const BarSample& before = SampleAt(w, i - 1);
    const BarSample& after = SampleAt(w, i);
    const std::int64_t stepAt = (before.at + after.at) / 2;
    if (stepAt <= from || stepAt > to) continue;
    const int step = after.length - before.length;
    if (IsRegenStep(w, step)) {
      grew = true;
    } else if (step != 0) {
      landing = true;
    }
  }
  if (grew) return kGrew;
  if (Latest(w).at < to) return kPending;
  if (landing || SampleAt(w, OldestKept(w)).at > from) return kUnknown;
  return kHeld;
}

// Readings of the ticks whose windows have passed: a change between two ticks in
// a row happened at the first, so the second is one at which none can happen.
void ReadPassedTicks(TickWatch& w) {
  if (w.lastReadTick == INT64_MIN) {
    w.lastReadTick = NearestTick(w, SampleAt(w, OldestKept(w)).at) - 1;
    w.lastReading = kUnknown;
  }
  for (std::int64_t n = w.lastReadTick + 1; TickTime(w, n) + kTickWindowMs <= Latest(w).at; ++n) {
    const TickReading r = ReadTick(w, n);
    const auto was = static_cast<TickReading>(w.lastReading);
    if (IsDefinite(r) && IsDefinite(was) && r != was) {
      w.evenTickAt = TickTime(w, n);
      w.parityLearnt = true;
    }
    w.lastReadTick = n;
    w.lastReading = r;
  }
}

void LosePhase(TickWatch& w, std::int64_t stepAt) {
  w.phaseKnown = false;
  w.parityLearnt = false;
  w.lonelyStepAt = stepAt;
  w.misfits = 0;
  w.nextPlainAt = 0;
}

void SetPhase(TickWatch& w, std::int64_t stepAt, std::int64_t period) {
  w.phaseKnown = true;
  w.period = period;
  w.tickAt = w.phaseSetAt = stepAt;
  w.misfits = 0;
  w.lastReadTick = INT64_MIN;
  // The tick just seen may be one to act on.
  w.actedTick = -1;
}

// A regeneration step whose message arrived about at stepAt.
void SawRegenStep(TickWatch& w, std::int64_t stepAt) {
  if (!w.phaseKnown) {
    const bool after = w.lonelyStepAt >= 0;
    const std::int64_t apart = stepAt - w.lonelyStepAt;
    const bool another = after && apart >= kShortestSecondMs && apart <= kLongestSecondMs &&
                         std::abs(apart - kTickMs) > kOtherSecondApartMs;
    w.lonelyStepAt = stepAt;
    if (after && std::abs(apart - kTickMs) <= kRhythmToleranceMs) {
      SetPhase(w, stepAt, kTickMs);
    } else if (another && w.otherApart > 0 &&
               std::abs(apart - w.otherApart) <= kRhythmToleranceMs) {
      SetPhase(w, stepAt, (apart + w.otherApart) / 2);
    }
    w.otherApart = another ? apart : -1;
    return;
  }
  const std::int64_t off = stepAt - TickTime(w, NearestTick(w, stepAt));
  if (std::abs(off) > kTickWindowMs) {
    if (++w.misfits >= kMisfitsToLosePhase) LosePhase(w, stepAt);
    return;
  }
  w.tickAt += off / 4;  // follows a drifting delay, unmoved by one message's jitter
  w.misfits = 0;
  // Another server's second, measured ever more closely over the ticks since the
  // phase was set; the game's own is kept as it is.
  const std::int64_t ticks = NearestTick(w, stepAt) - NearestTick(w, w.phaseSetAt);
  if (w.period != kTickMs && ticks >= 2) {
    w.period += ((stepAt - w.phaseSetAt) / ticks - w.period) / 4;
  }
}

void SawState(TickWatch& w, std::int64_t at, bool fighting) {
  w.stateSeenAt = at;
  w.stateSeenFighting = fighting;
}

// The shortest of the latest round trips; -1 until one is seen.
std::int64_t ShortestRoundTrip(const TickWatch& w) {
  std::int64_t shortest = -1;
  for (std::int64_t rtt : w.roundTrips)
    if (rtt >= 0 && (shortest < 0 || rtt < shortest)) shortest = rtt;
  return shortest;
}

// When the skill's reuse ends, counted from our key; and where its landing showed
// clearly later than the network's usual round trip (the key was held back on a
// busy network), from that landing, since our next key may take the quick way.
std::int64_t ReadyAt(const TickWatch& w, FightSkill skill) {
  const int s = static_cast<int>(skill);
  const std::int64_t afterKey = w.lastPressed[s] + kSkillReuseMs + kReuseMarginMs;
  const std::int64_t quickest = ShortestRoundTrip(w);
  if (quickest < 0 || w.landingSeenAt[s] - w.lastPressed[s] - quickest <= kLateLandingMs)
    return afterKey;
  return std::max(afterKey, w.landingSeenAt[s] + kSkillReuseMs + kReuseMarginMs - quickest);
}

bool Ready(const TickWatch& w, FightSkill skill, std::int64_t now) {
  return now >= ReadyAt(w, skill);
}

// The plain pass, while the phase is unknown: the latest word on the fish's
// state, a regeneration step (it fights) or how our last skill landed, as soon as
// it comes and while it is no older than the pause between two lengths; else a
// bar that has not grown for that long (it is tired).
FightSkill PlainPassSkill(const TickWatch& w, std::int64_t now, std::int64_t betweenRuns) {
  if (now < w.nextPlainAt) return FightSkill::None;
  if (now - w.stateSeenAt <= betweenRuns)
    return w.stateSeenFighting ? FightSkill::Reeling : FightSkill::Pumping;
  return now - w.grewAt >= betweenRuns ? FightSkill::Pumping : FightSkill::None;
}

// The round trip from a key to its landing on the screen, as the latest few tell
// it: the longest of them, but for one held back on a busy network.
std::int64_t RoundTrip(const TickWatch& w) {
  const std::int64_t shortest = ShortestRoundTrip(w);
  std::int64_t usual = shortest;
  for (std::int64_t rtt : w.roundTrips)
    if (rtt > usual && rtt - shortest <= kHeldBackMs) usual = rtt;
  return usual;
}

// A key pressed after this lands after the next tick. A tick's message comes a
// network's delay after the server's tick, and our key takes as long again: so
// a round trip before the next tick's message.
std::int64_t LatestPress(const TickWatch& w, std::int64_t n) {
  const std::int64_t rtt = RoundTrip(w);
  if (rtt < 0) return TickTime(w, n) + kLatestPressMs;
  return TickTime(w, n) + w.period - rtt;
}

// Right after a tick at which the state cannot change: grew, the fish fights on
// until our skill lands; held, it stays tired as long. A quick round trip may
// still land a key before the next tick when that tick's window has begun.
FightSkill TickSkill(const TickWatch& w, std::int64_t now) {
  const std::int64_t latest = TickBegunBy(w, now);
  for (std::int64_t n = latest; n >= latest - 1 && n > w.actedTick; --n) {
    if (!StateCannotChangeAt(w, n) || now > LatestPress(w, n)) continue;
    const TickReading r = ReadTick(w, n);
    if (IsDefinite(r)) return r == kGrew ? FightSkill::Reeling : FightSkill::Pumping;
  }
  return FightSkill::None;
}

}  // namespace

TickWatch NewTickWatch(int cap) {
  TickWatch w;
  // The fish regains about 4% of its HP a tick, which the bar shows as 2% of its
  // width; a skill's damage with a Fishing Shot is several times that.
  w.regenStepMax = std::max(2, cap * 3 / 100);
  return w;
}

TickWatch NewTickWatch(int cap, const TickWatch& last) {
  TickWatch w = NewTickWatch(cap);
  std::copy(std::begin(last.roundTrips), std::end(last.roundTrips), std::begin(w.roundTrips));
  w.roundTripsSeen = last.roundTripsSeen;
  return w;
}

void SawBar(TickWatch& w, std::int64_t at, int length) {
  if (w.count == 0) w.grewAt = at;
  const BarSample before = w.count ? Latest(w) : BarSample{at, length};
  w.samples[w.count % TickWatch::kKept] = {at, length};
  ++w.count;
  const int step = length - before.length;
  if (step > 0) w.grewAt = (before.at + at) / 2;
  if (IsRegenStep(w, step)) {
    SawRegenStep(w, (before.at + at) / 2);
    SawState(w, at, true);
  } else if (step != 0 && w.lastSkill != FightSkill::None &&
             at - w.lastPressed[static_cast<int>(w.lastSkill)] <= kLandingSeenWithinMs) {
    // The landing showed between the two samples.
    const int skill = static_cast<int>(w.lastSkill);
    w.landingSeenAt[skill] = (before.at + at) / 2;
    w.roundTrips[w.roundTripsSeen++ % TickWatch::kRoundTripsKept] =
        w.landingSeenAt[skill] - w.lastPressed[skill];
    SawState(w, at, (step < 0) == (w.lastSkill == FightSkill::Reeling));
    w.lastSkill = FightSkill::None;
  } else if (step > 0) {
    SawState(w, at, true);  // growth that no skill of ours explains: the fish's own
  }
  if (w.phaseKnown) ReadPassedTicks(w);
}

FightSkill SkillDue(TickWatch& w, std::int64_t now, std::int64_t betweenRuns,
                    std::int64_t afterSkill) {
  if (w.count == 0) return FightSkill::None;
  FightSkill skill = w.phaseKnown ? TickSkill(w, now) : PlainPassSkill(w, now, betweenRuns);
  if (skill == FightSkill::None || !Ready(w, skill, now)) return FightSkill::None;
  if (w.phaseKnown) {
    w.actedTick = TickBegunBy(w, now);
  } else {
    w.nextPlainAt = now + afterSkill;
  }
  return skill;
}

std::int64_t NextSampleAt(const TickWatch& w, std::int64_t due, std::int64_t now,
                          std::int64_t pause) {
  if (now - due > pause) due = now;
  std::int64_t next = due + pause;
  for (FightSkill skill : {FightSkill::Reeling, FightSkill::Pumping}) {
    const std::int64_t ready = ReadyAt(w, skill);
    if (ready > due && ready < next) next = ready;
  }
  return std::max(next, now);
}

void Pressed(TickWatch& w, FightSkill skill, std::int64_t at) {
  w.lastPressed[static_cast<int>(skill)] = at;
  w.lastSkill = skill;
}
