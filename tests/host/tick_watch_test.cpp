// The watch of the server's second, fed with bars as a fight shows them: which
// skill it chooses, and when.
#include "fishing/tick_watch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kCap = 211;
constexpr std::int64_t kBetweenRuns = 1000;
constexpr std::int64_t kAfterSkill = 500;

// The bar as the client shows it: a length, and the steps that reach it, each at
// the moment its message arrives.
struct Step {
  std::int64_t at;
  int by;
};

struct Press {
  std::int64_t at;
  FightSkill skill;
  friend bool operator==(Press a, Press b) { return a.at == b.at && a.skill == b.skill; }
};

void PrintTo(const Press& p, std::ostream* os) {
  *os << (p.skill == FightSkill::Reeling ? "Reeling" : "Pumping") << "@" << p.at;
}

struct Bar {
  int start = 100;
  std::vector<Step> steps;

  int LengthAt(std::int64_t t) const {
    int length = start;
    for (const Step& s : steps)
      if (s.at <= t) length += s.by;
    return length;
  }
  // Regeneration steps of `by` pixels at from, from + period ... up to `to`.
  void Regenerates(std::int64_t from, std::int64_t to, int by = 4, std::int64_t period = 1000) {
    for (std::int64_t t = from; t <= to; t += period) steps.push_back({t, by});
  }
};

// Samples the bar every 100 ms from `from` to `to`, as the loop does, and keeps
// every press the watch asks for.
std::vector<Press> Watch(const Bar& bar, std::int64_t from, std::int64_t to) {
  TickWatch w = NewTickWatch(kCap);
  std::vector<Press> presses;
  for (std::int64_t t = from; t <= to; t += 100) {
    SawBar(w, t, bar.LengthAt(t));
    const FightSkill skill = SkillDue(w, t, kBetweenRuns, kAfterSkill);
    if (skill == FightSkill::None) continue;
    presses.push_back({t, skill});
    Pressed(w, skill, t);
  }
  return presses;
}

std::vector<std::int64_t> TimesOf(const std::vector<Press>& presses, FightSkill skill) {
  std::vector<std::int64_t> at;
  for (const Press& p : presses)
    if (p.skill == skill) at.push_back(p.at);
  return at;
}

// A skill pressed again within its reuse would be refused by the server.
void ExpectNoPressWithinReuse(const std::vector<Press>& presses) {
  for (FightSkill skill : {FightSkill::Reeling, FightSkill::Pumping}) {
    const std::vector<std::int64_t> at = TimesOf(presses, skill);
    for (std::size_t i = 1; i < at.size(); ++i)
      EXPECT_GT(at[i] - at[i - 1], kSkillReuseMs) << "presses at " << at[i - 1] << ", " << at[i];
  }
}

// No steps: nothing tells the phase, so the plain pass plays: a bar that has not
// grown for the pause between two lengths means Pumping, never within its reuse.
TEST(TickWatch, StillBar_PlainPassPumps_OutsideTheReuse) {
  const std::vector<Press> presses = Watch(Bar{}, 3100, 12000);
  ASSERT_GE(presses.size(), 3u);
  EXPECT_EQ(presses.front(), (Press{3100 + kBetweenRuns, FightSkill::Pumping}));
  EXPECT_TRUE(TimesOf(presses, FightSkill::Reeling).empty());
  ExpectNoPressWithinReuse(presses);
}

// The bar first shows with tick 3's message (3050); the fish fights, so each tick
// grows the bar. Two steps a second apart give the phase; no change has shown
// which ticks may change the state, so the watch reels right after any tick, as
// often as the reuse allows, and never long after the tick.
TEST(TickWatch, FightingFish_ReelsRightAfterTheTicks_AsOftenAsTheReuseAllows) {
  Bar bar;
  bar.Regenerates(4050, 22050);
  const std::vector<Press> presses = Watch(bar, 3100, 22500);
  EXPECT_TRUE(TimesOf(presses, FightSkill::Pumping).empty());
  const std::vector<std::int64_t> reeling = TimesOf(presses, FightSkill::Reeling);
  for (std::int64_t at : reeling) {
    if (at < 5100) continue;  // the plain pass, before the phase was known
    EXPECT_LT((at - 50) % 1000, 700) << "Reeling at " << at;
  }
  ASSERT_GE(reeling.size(), 8u);
  for (std::size_t i = 1; i < reeling.size(); ++i)
    EXPECT_LE(reeling[i] - reeling[i - 1], 3000) << "a tick let go at " << reeling[i];
  ExpectNoPressWithinReuse(presses);
}

// A tired fish turns to fight at tick 7 (its bar grows from tick 8 on): a change
// between two ticks happens at the first, so tick 8 is one at which nothing
// changes. That holds whenever the bar first showed: the client's own timer
// shows it any time from the third second to the fifth.
TEST(TickWatch, ChangeSeen_TeachesWhichTicksChangeNothing_WheneverTheBarShowed) {
  Bar bar;
  bar.Regenerates(8050, 16050);
  for (std::int64_t shown : {3100, 3600, 4100, 4600, 5000}) {
    const std::vector<Press> presses = Watch(bar, shown, 16500);
    const std::vector<std::int64_t> reeling = TimesOf(presses, FightSkill::Reeling);
    ASSERT_FALSE(reeling.empty()) << "shown at " << shown;
    for (std::int64_t at : reeling) {
      if (at < 9100) continue;  // the phase is learnt at tick 9
      EXPECT_EQ(((at - 50) / 1000) % 2, 0)
          << "shown at " << shown << ": Reeling at " << at << " follows an odd tick";
    }
    ExpectNoPressWithinReuse(presses);
  }
}

// Our keys come back quickly (a landing shows 200 ms after its key): a key
// pressed late after a tick still lands before the next one. The reuse drifts
// from the ticks (it is a little over two of them), and only seldom lets a tick
// at which nothing changes go by for it.
TEST(TickWatch, QuickRoundTrip_KeysPressedLateAfterATick_SeldomOneLetGo) {
  Bar bar;
  bar.Regenerates(8050, 40050);
  TickWatch w = NewTickWatch(kCap);
  std::vector<std::int64_t> ticks;
  for (std::int64_t t = 4100; t <= 40500; t += 100) {
    SawBar(w, t, bar.LengthAt(t));
    const FightSkill skill = SkillDue(w, t, kBetweenRuns, kAfterSkill);
    if (skill == FightSkill::None) continue;
    Pressed(w, skill, t);
    bar.steps.push_back({t + 200, -17});  // the skill lands and shows
    if (t > 9100) ticks.push_back((t - 50) / 1000);
  }
  ASSERT_GE(ticks.size(), 14u);
  int letGo = 0;
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    EXPECT_EQ((ticks[i] - ticks[i - 1]) % 2, 0) << "after tick " << ticks[i - 1];
    letGo += static_cast<int>(ticks[i] - ticks[i - 1]) / 2 - 1;
  }
  EXPECT_LE(letGo, 1);
}

// On Windows a pause ends at the system timer's next tick (15.625 ms apart), and
// later still on a busy CPU: the sample after `due`, woken `lateMs` late.
std::int64_t WokenAt(std::int64_t due, int lateMs) {
  const std::int64_t tick = (due * 8 + 124) / 125 * 125;  // eighths of a ms
  return (tick + 7) / 8 + lateMs;
}

// The watch asks for its next sample as a skill's reuse ends, so a late pause
// costs a press no more than its own lateness.
TEST(TickWatch, LatePauses_EachPressAsItsReuseEnds) {
  TickWatch w = NewTickWatch(kCap);
  std::vector<std::int64_t> pumping;
  const int lateMs[] = {0, 120, 37, 95, 5, 64, 110, 18};
  int wakeUps = 0;
  for (std::int64_t t = 3100, due = t; t <= 30000;) {
    SawBar(w, t, 100);
    const FightSkill skill = SkillDue(w, t, kBetweenRuns, kAfterSkill);
    if (skill != FightSkill::None) {
      Pressed(w, skill, t);
      pumping.push_back(t);
    }
    due = NextSampleAt(w, due, t, 100);
    t = WokenAt(due, lateMs[wakeUps++ % 8]);
  }
  ASSERT_GE(pumping.size(), 10u);
  for (std::size_t i = 1; i < pumping.size(); ++i) {
    EXPECT_GE(pumping[i] - pumping[i - 1], kSkillReuseMs) << "at " << pumping[i];
    EXPECT_LE(pumping[i] - pumping[i - 1], 2100 + 16 + 120) << "at " << pumping[i];
  }
}

// Pauses that end late shorten the next, so the bar is still measured ten times
// a second, and no sample is asked for in the past. One more than a pause late
// starts afresh: the reads never crowd in to catch up.
TEST(TickWatch, LatePauses_KeepTheSamplesPace) {
  struct Case {
    int lateMs[4];
    int samplesAtLeast, samplesAtMost;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, 200, 201},      // Windows' timer alone
      {{40, 80, 10, 60}, 200, 201},  // a busy CPU
      {{150, 0, 0, 0}, 140, 146},    // held up: each 150 ms lost, none caught up
  };
  for (const Case& c : cases) {
    TickWatch w = NewTickWatch(kCap);
    int samples = 0, wakeUps = 0;
    for (std::int64_t t = 3000, due = t; t < 23000; ++samples) {
      SawBar(w, t, 100);
      const std::int64_t next = NextSampleAt(w, due, t, 100);
      EXPECT_GE(next, t);
      EXPECT_LE(next, (t - due > 100 ? t : due) + 100);
      due = next;
      t = WokenAt(due, c.lateMs[wakeUps++ % 4]);
    }
    EXPECT_GE(samples, c.samplesAtLeast) << "late " << c.lateMs[0] << "," << c.lateMs[1];
    EXPECT_LE(samples, c.samplesAtMost) << "late " << c.lateMs[0] << "," << c.lateMs[1];
  }
}

// A still bar sampled every 100 ms from `from` to `to`: the plain pass pumps, and
// each Pumping lands (the bar falls) 200 ms after its key, the first one
// `firstLandsAfter` ms after. The presses made.
std::vector<std::int64_t> PumpStillBar(TickWatch& w, std::int64_t from, std::int64_t to,
                                       std::int64_t firstLandsAfter = 200) {
  Bar bar;
  std::vector<std::int64_t> pumping;
  for (std::int64_t t = from; t <= to; t += 100) {
    SawBar(w, t, bar.LengthAt(t));
    if (SkillDue(w, t, kBetweenRuns, kAfterSkill) != FightSkill::Pumping) continue;
    Pressed(w, FightSkill::Pumping, t);
    bar.steps.push_back({t + (pumping.empty() ? firstLandsAfter : 200), -17});
    pumping.push_back(t);
  }
  return pumping;
}

// The server's reuse runs from a skill's landing: a key held back on its way lands
// late, and the next key must wait for that. The round trips the last fight
// measured say so from the new fight's first landing on.
TEST(TickWatch, KeyHeldBackInANewFight_NextPressWaitsForItsLanding) {
  TickWatch first = NewTickWatch(kCap);
  ASSERT_GE(PumpStillBar(first, 3000, 12000).size(), 3u);  // each landing 200 ms on
  TickWatch next = NewTickWatch(kCap, first);
  // The new fight's first key is held back on a busy network.
  const std::vector<std::int64_t> pumping = PumpStillBar(next, 20000, 26000, 900);
  ASSERT_GE(pumping.size(), 2u);
  // Landed 900 ms after its key, where 200 is usual: 700 ms later than it was due.
  EXPECT_GE(pumping[1] - pumping[0], kSkillReuseMs + 700);
}

// A server whose second is 1300 ms: two intervals alike set that rhythm, and the
// watch reels right after the ticks of it at which nothing changes.
TEST(TickWatch, AnotherSecond_FollowedTheSameWay) {
  Bar bar;
  bar.Regenerates(4000, 30000, 4, 1300);
  const std::vector<Press> presses = Watch(bar, 3100, 30000);
  const std::vector<std::int64_t> reeling = TimesOf(presses, FightSkill::Reeling);
  ASSERT_GE(reeling.size(), 8u);
  std::vector<std::int64_t> ticks;
  for (std::int64_t at : reeling) {
    if (at < 6700) continue;  // the plain pass, before the third step
    EXPECT_LT((at - 4000) % 1300, 700) << "Reeling at " << at;
    ticks.push_back((at - 4000) / 1300);
  }
  ASSERT_GE(ticks.size(), 6u);
  for (std::int64_t tick : ticks) EXPECT_EQ(tick % 2, ticks.front() % 2) << "tick " << tick;
  ExpectNoPressWithinReuse(presses);
}

// Steps that keep no rhythm at all: no phase, and the plain pass plays on, its
// lengths a pause apart; growth means Reeling.
TEST(TickWatch, StepsWithNoRhythm_PlainPassGoesOn) {
  Bar bar;
  for (std::int64_t at : {4000, 5500, 6200, 8000, 8600, 10400, 11000, 12800, 13400, 15200})
    bar.steps.push_back({at, 4});
  const std::vector<Press> presses = Watch(bar, 3100, 16000);
  const std::vector<std::int64_t> reeling = TimesOf(presses, FightSkill::Reeling);
  ASSERT_GE(reeling.size(), 3u);
  for (std::size_t i = 1; i < reeling.size(); ++i)
    EXPECT_GE(reeling[i] - reeling[i - 1], kBetweenRuns + kAfterSkill);
  ExpectNoPressWithinReuse(presses);
}

// Our own skill lands just as a tick's message comes: the two make one big step,
// and the watch cannot tell whether the fish regenerated. It lets that tick go.
TEST(TickWatch, LandingInATicksWindow_NoSkillOnThatTick) {
  Bar bar;
  bar.Regenerates(4050, 7050);
  bar.steps.push_back({8020, -30});  // a landing, and the tick at 8050 hidden in it
  const std::vector<Press> presses = Watch(bar, 3100, 8700);
  for (const Press& p : presses) EXPECT_FALSE(p.at > 8000 && p.at < 8700) << p.at;
}

// A big rise is a skill that failed and healed the fish, not regeneration: it
// neither sets the phase nor reads as growth.
TEST(TickWatch, BigRise_IsNoRegenerationStep) {
  Bar bar;
  bar.steps = {{4050, 30}, {5050, 30}, {6050, 30}};
  TickWatch w = NewTickWatch(kCap);
  for (std::int64_t t = 3100; t <= 7000; t += 100) SawBar(w, t, bar.LengthAt(t));
  EXPECT_FALSE(w.phaseKnown);
}

}  // namespace
