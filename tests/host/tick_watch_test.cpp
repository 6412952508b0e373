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

// No steps: nothing tells the phase, so the plain pass plays: a length, the pause,
// another; held means Pumping, and never again within its reuse.
TEST(TickWatch, StillBar_PlainPassPumps_OutsideTheReuse) {
  const std::vector<Press> presses = Watch(Bar{}, 3100, 12000);
  ASSERT_GE(presses.size(), 3u);
  EXPECT_EQ(presses.front(), (Press{3100 + kBetweenRuns, FightSkill::Pumping}));
  EXPECT_TRUE(TimesOf(presses, FightSkill::Reeling).empty());
  ExpectNoPressWithinReuse(presses);
}

// The bar first shows with tick 3's message (3050); the fish fights, so each tick
// grows the bar. Two steps a second apart give the phase; the watch then reels
// right after the even ticks (6050, 8050, 10050 ...), never after the odd ones,
// and never long after: the plain pass's rhythm would drift away from them.
TEST(TickWatch, FightingFish_ReelsRightAfterTheTicksThatChangeNothing) {
  Bar bar;
  bar.Regenerates(4050, 22050);
  const std::vector<Press> presses = Watch(bar, 3100, 22500);
  ASSERT_FALSE(presses.empty());
  EXPECT_TRUE(TimesOf(presses, FightSkill::Pumping).empty());
  for (std::int64_t at : TimesOf(presses, FightSkill::Reeling)) {
    if (at < 5100) continue;  // the plain pass, before the phase was known
    const std::int64_t sinceTick = (at - 50) % 1000;
    const std::int64_t tick = (at - 50) / 1000;
    EXPECT_LT(sinceTick, 700) << "Reeling at " << at;
    EXPECT_EQ(tick % 2, 0) << "Reeling at " << at << " follows an odd tick";
  }
  EXPECT_GE(TimesOf(presses, FightSkill::Reeling).size(), 8u);
  ExpectNoPressWithinReuse(presses);
}

// A tired fish turns to fight at tick 7 (its bar grows from tick 8 on): a change
// between two ticks happens at the first, so tick 8 is one at which nothing
// changes, whatever the first showing suggested. The bar showed late here, by the
// client's own timer, which makes the first guess wrong.
TEST(TickWatch, ChangeSeen_TeachesWhichTicksChangeNothing) {
  Bar bar;
  bar.Regenerates(8050, 16050);
  // Shown at 4100: the guess takes the tick at 4050 for tick 3, one off.
  const std::vector<Press> presses = Watch(bar, 4100, 16500);
  const std::vector<std::int64_t> reeling = TimesOf(presses, FightSkill::Reeling);
  ASSERT_FALSE(reeling.empty());
  for (std::int64_t at : reeling) {
    if (at < 9100) continue;  // the phase is learnt at tick 9
    EXPECT_EQ(((at - 50) / 1000) % 2, 0) << "Reeling at " << at << " follows an odd tick";
  }
  ExpectNoPressWithinReuse(presses);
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
  bar.Regenerates(9050, 9050);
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
