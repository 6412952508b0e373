// The pond's game on its own: the fight as the game's server plays it, second by
// second, against players that answer it in different ways.
#include "pond_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "endurance_verdict.h"
#include "pond_fish.h"
#include "pond_geometry.h"

namespace {

using namespace pond;

// ---- players -----------------------------------------------------------------------

// What a player answers after two looks at the bar, a second apart.
using Decide = std::function<Skill(const Game&, int first, int second)>;

// Plays fights until `fights` have ended, the way the tool does: cast while the
// fishing window is closed, look for the bar every 100 ms, and once it shows,
// measure, wait a second, measure again, then Fishing Shot and a skill, and wait
// half a second.
Tally Play(GameRules rules, std::uint64_t seed, int fights, const Decide& decide) {
  Game g = NewGame(rules, seed);
  Events events;
  std::uint32_t t = 0;
  while (FightsEnded(g.tally) < fights) {
    Tick(g, t, events);
    const Scene first = View(g, t);
    if (!first.panel) {
      PressKey(g, Skill::kFishing, t, events);
      t += 1000;
    } else if (!first.bar || first.deceptive) {
      t += 100;
    } else {
      t += 1000;
      Tick(g, t, events);
      const Scene second = View(g, t);
      if (second.bar && !second.deceptive) {
        const Skill skill = decide(g, first.length, second.length);
        PressKey(g, Skill::kShot, t, events);
        PressKey(g, skill, t, events);
        t += 500;
      }
    }
    events.clear();
  }
  return g.tally;
}

// Knows the state the fish is in now.
Skill Oracle(const Game& g, int, int) {
  return g.fighting != g.deceptive ? Skill::kReeling : Skill::kPumping;
}
// A still bar taken for a resting fish, a changing one for a fighting fish.
Skill StillReels(const Game&, int first, int second) {
  return first == second ? Skill::kReeling : Skill::kPumping;
}
// A growing bar means a fighting fish; one that holds or shrinks, a tired one.
Skill GrowthReels(const Game&, int first, int second) {
  return second > first ? Skill::kReeling : Skill::kPumping;
}

struct PlayerCase {
  const char* name;
  Decide decide;
  int min_caught_percent;
  int max_caught_percent;
  int min_escaped_percent;
  int max_escaped_percent;
};

void PrintTo(const PlayerCase& c, std::ostream* os) { *os << c.name; }

class Players : public ::testing::TestWithParam<PlayerCase> {};

TEST_P(Players, CatchAsTheGameRulesSay) {
  const PlayerCase& c = GetParam();
  const int fights = 300;
  const Tally t = Play(GameRules{}, 2024, fights, c.decide);
  SCOPED_TRACE(SummaryLine(t));
  EXPECT_EQ(FightsEnded(t), fights);
  EXPECT_GE(t.caught * 100, c.min_caught_percent * fights);
  EXPECT_LE(t.caught * 100, c.max_caught_percent * fights);
  EXPECT_GE(t.escaped * 100, c.min_escaped_percent * fights);
  EXPECT_LE(t.escaped * 100, c.max_escaped_percent * fights);
  EXPECT_EQ(t.midfight, 0);
}

INSTANTIATE_TEST_SUITE_P(Fights, Players,
                         ::testing::Values(PlayerCase{"KnowsTheState_Catches", Oracle, 95, 100, 0,
                                                      0},
                                           PlayerCase{"StillBarReels_LosesItsFishAtTwiceTheirHp",
                                                      StillReels, 0, 5, 90, 100},
                                           PlayerCase{"GrowingBarReels_CatchesMost_LosesALoneOne",
                                                      GrowthReels, 75, 100, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- single rules ------------------------------------------------------------------

// A level-15 fish that stays as it starts and has time enough to regenerate to
// twice its HP; by default it never resists, and keys and HP get through at once.
GameRules SteadyRules(FirstState state, int resist_percent = 0, std::uint32_t delay_ms = 0) {
  GameRules r;
  r.first_state = state;
  r.fight_seconds = 100;
  r.flip_percent = 0;
  r.resist_percent = resist_percent;
  r.delay_ms = delay_ms;
  return r;
}

Game HookedAtZero(const GameRules& r, std::uint64_t seed = 7) {
  Game g = NewGame(r, seed);
  Events events;
  StartHooked(g, 0, events);
  return g;
}

Game SteadyFish(FirstState state, int resist_percent = 0, std::uint32_t delay_ms = 0) {
  return HookedAtZero(SteadyRules(state, resist_percent, delay_ms));
}

const int kDamage = SkillDamage(15, 0, false);

struct Press {
  std::uint32_t at;
  Skill skill;
};

struct RuleCase {
  const char* name;
  FirstState state;
  std::vector<Press> presses;
  std::vector<std::string> skill_events;  // the landings' events, "hp" as the change
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class Rules : public ::testing::TestWithParam<RuleCase> {};

// Every landing's event, its HP written as the change from the fish's max HP.
TEST_P(Rules, LandingsAsTheServerJudgesThem) {
  const RuleCase& c = GetParam();
  Game g = SteadyFish(c.state);
  const int max_hp = g.fish.max_hp;
  Events events, landings;
  for (const Press& p : c.presses) {
    PressKey(g, p.skill, p.at, events);
    for (const std::string& e : events) {
      if (e.rfind("tick", 0) == 0) continue;
      const auto hp = e.find(" hp=");
      landings.push_back(hp == std::string::npos
                             ? e
                             : e.substr(0, hp) + " " +
                                   std::to_string(std::stoi(e.substr(hp + 4)) - max_hp));
    }
    events.clear();
  }
  EXPECT_EQ(landings, c.skill_events);
}

const std::string kPlus = std::to_string(kDamage), kMinus = std::to_string(-kDamage),
                  kPlus2 = std::to_string(2 * kDamage), kMinus2 = std::to_string(-2 * kDamage);

INSTANTIATE_TEST_SUITE_P(
    Fight, Rules,
    ::testing::Values(
        RuleCase{"TiredFish_PumpingHurts_ReelingHeals",
                 FirstState::kTired,
                 {{0, Skill::kPumping}, {100, Skill::kReeling}},
                 {"skill pumping right " + kMinus, "skill reeling wrong 0"}},
        RuleCase{"FightingFish_ReelingHurts_PumpingHeals",
                 FirstState::kFighting,
                 {{0, Skill::kReeling}, {100, Skill::kPumping}},
                 {"skill reeling right " + kMinus, "skill pumping wrong 0"}},
        RuleCase{"SameSkillWithinTwoSeconds_Refused_TheOtherOneNot",
                 FirstState::kTired,
                 {{0, Skill::kPumping},
                  {1999, Skill::kPumping},
                  {1999, Skill::kReeling},
                  {2000, Skill::kPumping}},
                 {"skill pumping right " + kMinus, "skill pumping refused", "skill reeling wrong 0",
                  "skill pumping right " + kMinus}},
        RuleCase{"ShotDoublesTheNextSkillOnly_AndIsUsedUpByIt",
                 FirstState::kTired,
                 {{0, Skill::kShot}, {0, Skill::kPumping}, {2000, Skill::kPumping}},
                 {"shot", "skill pumping right " + kMinus2,
                  "skill pumping right " + std::to_string(-3 * kDamage)}},
        RuleCase{
            "ShotOnAWrongSkillHealsDoubly_SecondShotUnused",
            FirstState::kTired,
            {{0, Skill::kShot}, {0, Skill::kShot}, {0, Skill::kReeling}, {10, Skill::kReeling}},
            {"shot", "shot unused", "skill reeling wrong " + kPlus2, "skill reeling refused"}},
        RuleCase{"CastInMidFight_ChangesNothing",
                 FirstState::kTired,
                 {{0, Skill::kFishing}},
                 {"cast midfight 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PondRules, RefusedSkillKeepsTheShotForTheNext) {
  Game g = SteadyFish(FirstState::kTired);
  Events events;
  PressKey(g, Skill::kPumping, 0, events);
  PressKey(g, Skill::kShot, 500, events);
  PressKey(g, Skill::kPumping, 500, events);  // refused
  EXPECT_TRUE(g.shot_charged);
  PressKey(g, Skill::kPumping, 2000, events);
  EXPECT_FALSE(g.shot_charged);
  EXPECT_EQ(g.hp, g.fish.max_hp - 3 * kDamage);
}

TEST(PondRules, ResistedSkillChangesNothingButUsesTheShot) {
  Game g = SteadyFish(FirstState::kTired, 100);
  Events events;
  PressKey(g, Skill::kShot, 0, events);
  PressKey(g, Skill::kPumping, 0, events);
  EXPECT_EQ(g.hp, g.fish.max_hp);
  EXPECT_FALSE(g.shot_charged);
  EXPECT_EQ(g.tally.resisted, 1);
  EXPECT_EQ(g.tally.right + g.tally.wrong, 0);
}

TEST(PondRules, SkillLandsADelayAfterItsKey) {
  Game g = SteadyFish(FirstState::kTired, 0, 150);
  Events events;
  PressKey(g, Skill::kPumping, 100, events);
  Tick(g, 249, events);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(NextChange(g), 250u);
  Tick(g, 250, events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].rfind("skill pumping right", 0), 0u);
}

// A fighting fish regenerates every second and escapes at the tick that finds it
// at twice its HP; a tired one holds until its time runs out.
TEST(PondRules, FightingFishEscapesAtTwiceItsHp_TiredOneTimesOut) {
  Game fighting = SteadyFish(FirstState::kFighting);
  Events events;
  int hp = fighting.hp;
  for (std::uint32_t t = 1000; fighting.stage == Stage::kHooked; t += 1000) {
    Tick(fighting, t, events);
    if (fighting.stage != Stage::kHooked) break;
    EXPECT_EQ(fighting.hp, hp + fighting.fish.regen) << "at " << t;
    hp = fighting.hp;
  }
  EXPECT_GE(hp, 2 * fighting.fish.max_hp);
  EXPECT_EQ(events.back(), "escaped");
  EXPECT_EQ(fighting.tally.escaped, 1);

  Game tired = SteadyFish(FirstState::kTired);
  const std::uint32_t end = (tired.fish.seconds + 1) * 1000u;
  Tick(tired, end - 1, events);
  EXPECT_EQ(tired.stage, Stage::kHooked);
  EXPECT_EQ(tired.hp, tired.fish.max_hp);
  Tick(tired, end, events);
  EXPECT_EQ(tired.stage, Stage::kIdle);
  EXPECT_EQ(events.back(), "timed-out");
  EXPECT_EQ(tired.tally.timed_out, 1);
}

TEST(PondRules, SkillThatBringsHpToZeroCatches) {
  Game g = SteadyFish(FirstState::kTired);
  Events events;
  for (std::uint32_t t = 0; g.stage == Stage::kHooked; t += 2000) {
    PressKey(g, Skill::kShot, t, events);
    PressKey(g, Skill::kPumping, t, events);
  }
  EXPECT_EQ(g.tally.caught, 1);
  EXPECT_EQ(events.back(), "caught");
  EXPECT_EQ(View(g, 100000), Scene{});
}

// After a cast the fishing window shows at once; a bite hooks the fish, whose bar
// stays hidden at first.
TEST(PondRules, CastThenBite_WindowAtOnce_BarHiddenAtFirst) {
  GameRules r;
  r.bite_min_ms = r.bite_max_ms = 1500;
  Game g = NewGame(r, 3);
  Events events;
  PressKey(g, Skill::kReeling, 0, events);
  PressKey(g, Skill::kFishing, 0, events);
  Tick(g, 100, events);
  EXPECT_EQ(events, (Events{"skill-ignored reeling", "cast"}));
  EXPECT_EQ(View(g, 100), (Scene{true, false, 0, false, 0}));
  const std::uint32_t bite = 75 + 1500;
  Tick(g, bite, events);
  ASSERT_EQ(g.stage, Stage::kHooked);
  EXPECT_FALSE(View(g, bite + kBarHiddenMs).bar);
}

// ---- the network and the client ----------------------------------------------------

struct LateCase {
  const char* name;
  std::uint32_t jitter_ms;
  int spike_percent;
  std::uint32_t most_ms;  // that a message can wait beyond the delay
};

void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }

class LateMessages : public ::testing::TestWithParam<LateCase> {};

// A fish that fights all along, its bar showing from the start, ticking every
// 100 ms so that messages held back would overtake each other if let.
TEST_P(LateMessages, HpReachesTheScreenAfterTheDelay_WithinTheMostWait_InOrder) {
  const LateCase& c = GetParam();
  GameRules r = SteadyRules(FirstState::kFighting, 0, 50);
  r.tick_ms = 100;
  r.jitter_ms = c.jitter_ms;
  r.spike_percent = c.spike_percent;
  Game g = HookedAtZero(r, 11);
  Events events;
  const int max_hp = g.fish.max_hp;
  EXPECT_EQ(View(g, 0).length, BarLength(max_hp, max_hp));  // at once, as when started mid-fight

  std::vector<std::pair<std::uint32_t, int>> sent{{0, g.hp}};  // the server's HP from then on
  auto sent_by = [&](std::int64_t at) {
    int hp = max_hp;
    for (const auto& [when, value] : sent)
      if (static_cast<std::int64_t>(when) <= at) hp = value;
    return BarLength(hp, max_hp);
  };
  const std::int64_t most = c.most_ms;
  int shown = View(g, 0).length, late = 0;
  std::uint32_t due = NextChange(g);
  for (std::uint32_t t = 1; g.stage == Stage::kHooked; ++t) {
    Tick(g, t, events);
    if (g.hp != sent.back().second) sent.push_back({t, g.hp});
    const int now = View(g, t).length;
    if (g.stage != Stage::kHooked) break;
    SCOPED_TRACE("at " + std::to_string(t));
    EXPECT_GE(now, shown);                                 // never an older HP after a newer one
    EXPECT_LE(now, sent_by(std::int64_t{t} - 50));         // nothing before the delay
    EXPECT_GE(now, sent_by(std::int64_t{t} - 50 - most));  // everything within delay and most
    EXPECT_TRUE(now == shown || t == due) << "an unannounced change";
    late += now < sent_by(std::int64_t{t} - 50);
    shown = now;
    due = NextChange(g);
  }
  EXPECT_GT(late, 0) << "no message was held back";
  EXPECT_EQ(g.tally.escaped, 1);
}

INSTANTIATE_TEST_SUITE_P(
    PondNetwork, LateMessages,
    ::testing::Values(LateCase{"Jittered", 300, 0, 300}, LateCase{"HalfSpiked", 0, 50, kSpikeMaxMs},
                      LateCase{"JitteredAndAllSpiked", 80, 100, 80 + kSpikeMaxMs}),
    [](const auto& info) { return std::string(info.param.name); });

// Every key and every HP message held back by a spike: each skill lands, and each
// message reaches the client, the delay and 300-800 ms after it was sent, the
// spikes spread over that span. Keys 3 s apart, so that none lands within the
// last one's reuse, and a fish that resists them all, so that each landing sends
// the HP too.
TEST(PondNetwork, AllSpiked_EveryKeyAndMessageWaitsASpikeMore) {
  GameRules r = SteadyRules(FirstState::kTired, 100, 50);
  r.spike_percent = 100;
  Game g = HookedAtZero(r, 12);
  Events events;
  std::vector<std::uint32_t> key_waits, message_waits;
  std::uint32_t pressed = kNever;
  for (std::uint32_t t = 1; t < 45000; ++t) {
    if (t % 3000 == 500) {
      ASSERT_EQ(pressed, kNever) << "the last key has not landed by " << t;
      PressKey(g, Skill::kPumping, t, events);
      pressed = t;
    }
    Tick(g, t, events);
    // What was sent at t is still on its way, at the back of the queue.
    std::size_t sent = 0;
    for (const std::string& e : events) {
      const bool landed = e.rfind("skill pumping", 0) == 0;
      sent += landed || e.rfind("tick", 0) == 0;
      if (landed) {
        key_waits.push_back(t - pressed);
        pressed = kNever;
      }
    }
    ASSERT_LE(sent, g.messages.size()) << "at " << t;
    for (std::size_t k = g.messages.size() - sent; k < g.messages.size(); ++k)
      message_waits.push_back(g.messages[k].at - t);
    events.clear();
  }
  EXPECT_EQ(g.tally.resisted, 15);
  EXPECT_EQ(key_waits.size(), 15u);
  EXPECT_EQ(message_waits.size(), 15u + 44u);
  for (const auto* waits : {&key_waits, &message_waits}) {
    const auto [least, most] = std::minmax_element(waits->begin(), waits->end());
    EXPECT_GE(*least, 50 + kSpikeMinMs);
    EXPECT_LE(*most, 50 + kSpikeMaxMs);
    EXPECT_LT(*least, 50 + kSpikeMinMs + 150) << "spikes not spread";
    EXPECT_GT(*most, 50 + kSpikeMaxMs - 150) << "spikes not spread";
  }
}

struct FirstShowing {
  std::uint32_t after_hook = kNever;   // when the bar first showed
  int length = 0;                      // and how long it was
  std::uint32_t after_start = kNever;  // after the fight's start reached the client
};

// Casts at 0 and plays no skill: when the bar first shows after the bite, checking
// on the way that the screen changed only when NextChange said it would.
FirstShowing FirstShowingOfTheBar(const GameRules& rules, std::uint64_t seed) {
  Game g = NewGame(rules, seed);
  Events events;
  PressKey(g, Skill::kFishing, 0, events);
  std::uint32_t hook = kNever, start = kNever, due = NextChange(g);
  Scene was = View(g, 0);
  for (std::uint32_t t = 1; t < 20000; ++t) {
    Tick(g, t, events);
    const Scene now = View(g, t);
    EXPECT_TRUE(now == was || t == due) << "an unannounced change at " << t;
    if (g.stage == Stage::kHooked && hook == kNever) {
      hook = t;
      start = g.messages.empty() ? t : g.messages.front().at;  // the hook's own HP
    }
    if (now.bar) return {t - hook, now.length, t - start};
    was = now;
    due = NextChange(g);
  }
  return {};
}

struct ShowingCase {
  const char* name;
  std::uint32_t tick_ms, delay_ms, jitter_ms;
  bool bar_timer;
  std::uint32_t earliest, latest;  // after the hook
};

void PrintTo(const ShowingCase& c, std::ostream* os) { *os << c.name; }

class BarFirstShows : public ::testing::TestWithParam<ShowingCase> {};

// Over many fights the first showing keeps within its bounds and reaches both.
TEST_P(BarFirstShows, WithinItsWindow_AndSpreadAcrossIt) {
  const ShowingCase& c = GetParam();
  GameRules r = SteadyRules(FirstState::kTired, 0, c.delay_ms);  // the bar shows half full
  r.tick_ms = c.tick_ms;
  r.jitter_ms = c.jitter_ms;
  r.bar_timer = c.bar_timer;
  r.bite_min_ms = r.bite_max_ms = 1000;
  std::uint32_t first = kNever, last = 0;
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    const FirstShowing s = FirstShowingOfTheBar(r, seed);
    ASSERT_GE(s.after_hook, c.earliest) << "seed " << seed;
    ASSERT_LE(s.after_hook, c.latest) << "seed " << seed;
    EXPECT_EQ(s.length, kBarFullWidth / 2 + 1) << "seed " << seed;
    first = std::min(first, s.after_hook);
    last = std::max(last, s.after_hook);
  }
  const std::uint32_t slack = (c.latest - c.earliest) / 5;
  EXPECT_LE(first, c.earliest + slack);
  EXPECT_GE(last, c.latest - slack);
}

INSTANTIATE_TEST_SUITE_P(
    Client, BarFirstShows,
    ::testing::Values(ShowingCase{"OnTickThree_ADelayLater", 1000, 75, 0, false, 3075, 3075},
                      ShowingCase{"OnTickThree_Jittered", 1000, 75, 80, false, 3075, 3155},
                      ShowingCase{"OnTickThree_OfASlowerServer", 1300, 75, 0, false, 3975, 3975},
                      ShowingCase{"ByTimer_InTheFourthSecondAfterTheHooksMessage", 1000, 75, 80,
                                  true, 3075, 4154},
                      ShowingCase{"ByTimer_ThreeSecondsWhateverTheServersTicks", 1300, 0, 0, true,
                                  3000, 3999}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimerCase {
  const char* name;
  std::uint32_t min_ms, max_ms;  // the client's timer
  std::uint32_t delay_ms, jitter_ms;
  int spike_percent;
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class BarTimer : public ::testing::TestWithParam<TimerCase> {};

// Whatever the network did to the fight's start message, the client's timer
// first shows the bar within its range of that message's arrival, and over many
// fights at both ends of it.
TEST_P(BarTimer, FirstShowsWithinItsRangeOfTheStartsArrival) {
  const TimerCase& c = GetParam();
  GameRules r = SteadyRules(FirstState::kTired, 0, c.delay_ms);
  r.jitter_ms = c.jitter_ms;
  r.spike_percent = c.spike_percent;
  r.bar_timer = true;
  r.bar_timer_min_ms = c.min_ms;
  r.bar_timer_max_ms = c.max_ms;
  r.bite_min_ms = r.bite_max_ms = 1000;
  std::uint32_t first = kNever, last = 0;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    const FirstShowing s = FirstShowingOfTheBar(r, seed);
    ASSERT_GE(s.after_start, c.min_ms) << "seed " << seed;
    ASSERT_LE(s.after_start, c.max_ms) << "seed " << seed;
    first = std::min(first, s.after_start);
    last = std::max(last, s.after_start);
  }
  const std::uint32_t slack = (c.max_ms - c.min_ms) / 5;
  EXPECT_LE(first, c.min_ms + slack);
  EXPECT_GE(last, c.max_ms - slack);
}

INSTANTIATE_TEST_SUITE_P(
    Client, BarTimer,
    ::testing::Values(TimerCase{"TheFourthSecond_AsBarTimerHasIt", 3000, 3999, 75, 0, 0},
                      TimerCase{"FourToFiveSeconds_Jittered", 4000, 5000, 75, 80, 0},
                      TimerCase{"ThreeToFiveSeconds_StartOftenSpiked", 3000, 5000, 150, 40, 50},
                      TimerCase{"FiveSecondsExactly", 5000, 5000, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The timer shows what the client last received: a fighting fish's three ticks.
TEST(PondNetwork, BarByTimerShowsTheHpLastReceived) {
  GameRules r = SteadyRules(FirstState::kFighting);
  r.bar_timer = true;
  r.bite_min_ms = r.bite_max_ms = 1000;
  Game g = NewGame(r, 4);
  Events events;
  PressKey(g, Skill::kFishing, 0, events);
  Tick(g, 1000, events);
  ASSERT_EQ(g.stage, Stage::kHooked);
  const FirstShowing s = FirstShowingOfTheBar(r, 4);
  ASSERT_NE(s.after_hook, kNever);
  EXPECT_EQ(s.length, BarLength(g.fish.max_hp + 3 * g.fish.regen, g.fish.max_hp));
}

// The server's own tick period: HP regenerates at its ticks, not every second.
TEST(PondNetwork, TickPeriodSetsTheServersStep) {
  GameRules r = SteadyRules(FirstState::kFighting);
  r.tick_ms = 1300;
  Game g = HookedAtZero(r, 8);
  Events events;
  const int max_hp = g.fish.max_hp;
  Tick(g, 1299, events);
  EXPECT_EQ(g.hp, max_hp);
  EXPECT_EQ(NextChange(g), 1300u);
  Tick(g, 2600, events);
  EXPECT_EQ(g.hp, max_hp + 2 * g.fish.regen);
}

struct KeyOrderCase {
  const char* name;
  std::uint32_t jitter_ms;
  int spike_percent;
  std::uint32_t earliest, latest;             // the skill's landing
  std::uint32_t soonest_below, latest_above;  // reached over the seeds
};

void PrintTo(const KeyOrderCase& c, std::ostream* os) { *os << c.name; }

class KeysInOrder : public ::testing::TestWithParam<KeyOrderCase> {};

// Shot then Pumping a millisecond apart on a tired fish: with the keys kept in
// order the shot always doubles the skill, however each was held back.
TEST_P(KeysInOrder, LandHeldBackButInOrder) {
  const KeyOrderCase& c = GetParam();
  std::uint32_t soonest = kNever, latest = 0;
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    Game g = SteadyFish(FirstState::kTired, 0, 50);
    g.rules.jitter_ms = c.jitter_ms;
    g.rules.spike_percent = c.spike_percent;
    g.net.state = seed;
    Events events;
    PressKey(g, Skill::kShot, 0, events);
    PressKey(g, Skill::kPumping, 1, events);
    std::uint32_t t = 0;
    while (g.hp == g.fish.max_hp && t < 1000) Tick(g, ++t, events);
    ASSERT_EQ(g.hp, g.fish.max_hp - 2 * kDamage) << "seed " << seed;
    ASSERT_GE(t, c.earliest);
    ASSERT_LE(t, c.latest);
    soonest = std::min(soonest, t);
    latest = std::max(latest, t);
  }
  EXPECT_LT(soonest, c.soonest_below);
  EXPECT_GT(latest, c.latest_above);
}

INSTANTIATE_TEST_SUITE_P(PondNetwork, KeysInOrder,
                         ::testing::Values(KeyOrderCase{"Jittered", 200, 0, 51, 251, 100, 200},
                                           KeyOrderCase{"AllSpiked", 0, 100, 351, 851, 450, 750}),
                         [](const auto& info) { return std::string(info.param.name); });

// A resisted skill changes no HP, but the client is still sent it.
TEST(PondNetwork, ResistedSkillStillSendsItsHp) {
  Game g = SteadyFish(FirstState::kTired, 100, 100);
  Events events;
  PressKey(g, Skill::kPumping, 0, events);
  Tick(g, 100, events);
  ASSERT_EQ(g.tally.resisted, 1);
  EXPECT_EQ(NextChange(g), 200u);
}

// What each message tells a reader who knows what it was: a tick's growth is
// the state before that tick's change, a landing's fall or rise the state it met.
TEST(PondNetwork, ReceivedMessagesTellTheStateTheirHpShows) {
  GameRules rules;
  rules.jitter_ms = 80;
  Game g = NewGame(rules, 7);
  g.keep_received = true;
  Events events;
  StartHooked(g, 0, events);
  int hp = g.hp, ticks = 0, landings = 0;
  std::vector<Skill> pressed;  // in the order they land
  for (std::uint32_t t = 0; g.stage == Stage::kHooked && t < 20000; t += 10) {
    if (t % 2500 == 0) {
      pressed.push_back(t % 5000 ? Skill::kPumping : Skill::kReeling);
      PressKey(g, pressed.back(), t, events);
    }
    Tick(g, t, events);
    for (const HpMessage& m : g.received) {
      ASSERT_LE(m.sent_at, m.at);
      if (m.tells.tick > 0) {
        ++ticks;
        EXPECT_TRUE(m.tells.state);
        EXPECT_EQ(m.hp > hp, m.tells.reeling_worked) << "tick " << m.tells.tick;
      } else if (m.tells.tick == -1) {
        ASSERT_LT(static_cast<std::size_t>(landings), pressed.size());
        const bool right = (pressed[landings++] == Skill::kReeling) == m.tells.reeling_worked;
        if (m.tells.state) {
          EXPECT_EQ(m.hp < hp, right) << "landing at " << m.at;
        }
      }
      hp = m.hp;
    }
    g.received.clear();
  }
  EXPECT_GT(ticks, 5);
  EXPECT_GT(landings, 2);
}

// ---- the fish the game draws -------------------------------------------------------

struct LevelCase {
  int level;
  int below, same, above;  // percent of fish
};

class FishLevels : public ::testing::TestWithParam<LevelCase> {};

// The fish is of the player's level, one below or one above it; the skills'
// damage stays the player's whatever the fish.
TEST_P(FishLevels, DrawnWithTheGamesOdds_DamageThePlayers) {
  const LevelCase& c = GetParam();
  GameRules r = SteadyRules(FirstState::kTired);
  r.level = c.level;
  Game g = NewGame(r, 99);
  const int fights = 4000;
  int count[3] = {};
  for (int i = 0; i < fights; ++i) {
    Events events;
    const std::uint32_t at = i * 10000u;
    StartHooked(g, at, events);
    ASSERT_GE(g.fish_level, c.level - 1);
    ASSERT_LE(g.fish_level, c.level + 1);
    ++count[g.fish_level - c.level + 1];
    EXPECT_NE(events.front().find(" level=" + std::to_string(g.fish_level)), std::string::npos);
    PressKey(g, Skill::kPumping, at, events);
    ASSERT_EQ(g.hp, g.fish.max_hp - SkillDamage(c.level, 0, false)) << events.back();
  }
  const int wanted[3] = {c.below, c.same, c.above};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(count[k] * 100.0 / fights, wanted[k], 3) << "level " << c.level + k - 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Odds, FishLevels,
                         ::testing::Values(LevelCase{15, 35, 50, 15}, LevelCase{1, 0, 85, 15},
                                           LevelCase{27, 35, 65, 0}));

// --no-window-after: the bait runs out once that many fights are over; later
// casts open no fishing window, and the game stays idle.
TEST(PondRules, NoWindowAfterFights_LaterCastsOpenNoWindow) {
  GameRules r;
  r.bite_min_ms = r.bite_max_ms = 1000;
  r.first_state = FirstState::kTired;
  r.no_window_after = 1;
  Game g = NewGame(r, 5);
  Events events;
  PressKey(g, Skill::kFishing, 0, events);
  Tick(g, 2000, events);
  ASSERT_EQ(g.stage, Stage::kHooked);
  const std::uint32_t over = 2000 + (g.fish.seconds + 2) * 1000u;
  Tick(g, over, events);  // the tired fish gets away
  ASSERT_EQ(g.stage, Stage::kIdle);
  events.clear();
  for (std::uint32_t t = over; t < over + 10000; t += 1000) {
    PressKey(g, Skill::kFishing, t, events);
    Tick(g, t + 500, events);
    EXPECT_FALSE(View(g, t + 500).panel) << "at " << t;
  }
  EXPECT_EQ(events.front(), "cast no-window");
  EXPECT_EQ(g.tally.casts, 1);
  EXPECT_EQ(g.tally.fights, 1);
}

struct LengthCase {
  int hp;
  int max_hp;
  int length;
};

class BarLengths : public ::testing::TestWithParam<LengthCase> {};

TEST_P(BarLengths, HpOverTwiceTheMaxOfTheFullWidth_APixelForAnyHpLeft) {
  EXPECT_EQ(BarLength(GetParam().hp, GetParam().max_hp), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Table, BarLengths,
                         ::testing::Values(LengthCase{800, 800, 106}, LengthCase{1600, 800, 211},
                                           LengthCase{1700, 800, 211}, LengthCase{400, 800, 53},
                                           LengthCase{1, 800, 1}, LengthCase{0, 800, 0},
                                           LengthCase{1599, 800, 211}, LengthCase{1592, 800, 210},
                                           LengthCase{713, 713, 106}));

// Fish and damage as the game's tables give them.
TEST(PondFish, LevelsAndDamageFromTheGamesTables) {
  Rng rng{5};
  for (int i = 0; i < 50; ++i) {
    const Fish f15 = RandomFish(rng, 15);
    EXPECT_GE(f15.max_hp, 713);
    EXPECT_LE(f15.max_hp, 832);
    EXPECT_GE(f15.regen, 25);
    EXPECT_LE(f15.regen, 28);
    EXPECT_GE(f15.seconds, 29);
    EXPECT_LE(f15.seconds, 30);
    const Fish f27 = RandomFish(rng, 27);
    EXPECT_GE(f27.max_hp, 1911);
    EXPECT_LE(f27.max_hp, 1950);
    const Fish f12 = RandomFish(rng, 12);  // between levels 10 and 15
    EXPECT_GE(f12.max_hp, 541);
    EXPECT_LE(f12.max_hp, 832);
  }
  EXPECT_EQ(SkillDamage(15, 0, false), 116);
  EXPECT_EQ(SkillDamage(15, 0, true), 232);
  EXPECT_EQ(SkillDamage(27, 5, false), 232);  // 155 x 1.5, rounded down
  EXPECT_EQ(SkillDamage(1, 3, true), 62);     // 24 x 1.3 x 2 = 62.4
}

// The tests read the pond's summary line with the endurance verdict's reader.
TEST(PondRules, SummaryLine_ReadBackFieldByField) {
  Tally t;
  t.casts = 1, t.caught = 2, t.escaped = 3, t.right = 4, t.wrong = 5;
  t.timed_out = 7, t.resisted = 8, t.refused = 9, t.midfight = 10, t.fights = 11;
  const endurance::PondTally r = endurance::ParsePondSummary("120000 " + SummaryLine(t) + "\n");
  ASSERT_TRUE(r.found) << SummaryLine(t);
  EXPECT_EQ((std::vector<int>{r.casts, r.caught, r.escaped, r.right, r.wrong, r.timed_out,
                              r.resisted, r.refused, r.midfight, r.fights}),
            (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11}));
  EXPECT_EQ("summary " + endurance::FormatTally(r), SummaryLine(t));
}

// A key every 350 ms: a cast every fifth, Reeling and Pumping by turns between.
Skill KeyAt(std::uint32_t t) {
  return (t / 350) % 5 == 0 ? Skill::kFishing : (t / 700) % 2 ? Skill::kPumping : Skill::kReeling;
}

// A seed replays the same game, keys at the same times giving the same events.
Events PlayFor60s(std::uint64_t seed) {
  Game g = NewGame(GameRules{}, seed);
  Events events;
  for (std::uint32_t t = 0; t < 60000; t += 350) PressKey(g, KeyAt(t), t, events);
  return events;
}

TEST(PondRules, SameSeedSameGame_OtherSeedOtherGame) {
  EXPECT_EQ(PlayFor60s(9), PlayFor60s(9));
  EXPECT_NE(PlayFor60s(9), PlayFor60s(10));
}

// Every change of the screen in the first 15 s of a seeded game, keys every 350 ms.
std::vector<std::string> ScreenChanges(const GameRules& rules, std::uint64_t seed) {
  Game g = NewGame(rules, seed);
  Events events;
  std::vector<std::string> changes;
  Scene was = View(g, 0);
  for (std::uint32_t t = 0; t < 15000; ++t) {
    if (t % 350 == 0) PressKey(g, KeyAt(t), t, events);
    Tick(g, t, events);
    const Scene now = View(g, t);
    if (now != was) {
      changes.push_back(std::to_string(t) + (now.bar ? (now.deceptive ? " deceptive " : " bar ") +
                                                           std::to_string(now.length)
                                             : now.panel ? " window"
                                                         : " water"));
    }
    was = now;
  }
  return changes;
}

// A game without spikes, its client's timer at --bar-timer's range, plays seed
// for seed as it always has: neither the range nor a spike chance of 0 draws a
// number of its own from the network, so seeded results stay comparable.
TEST(PondNetwork, SeededGamesWithoutSpikesPlayAsTheyAlwaysHave) {
  GameRules r;
  r.jitter_ms = 40;
  r.bar_timer = true;
  r.upper_grade = true;
  r.deceive_percent = 30;
  EXPECT_EQ(ScreenChanges(r, 9),
            (std::vector<std::string>{"92 window", "5034 bar 79", "5093 bar 96", "5786 bar 83",
                                      "6777 deceptive 86", "7923 deceptive 69", "8581 deceptive 86",
                                      "8769 bar 86", "9753 bar 89", "10755 deceptive 93",
                                      "11394 deceptive 109", "13478 deceptive 93",
                                      "14574 deceptive 109"}));
  EXPECT_EQ(ScreenChanges(GameRules{}, 9),
            (std::vector<std::string>{
                "75 window", "4736 bar 106", "5050 bar 89", "5750 bar 106", "7850 bar 89",
                "8550 bar 106", "11000 bar 123", "11350 bar 106", "11736 bar 109", "12736 bar 113",
                "13450 bar 129", "13736 bar 132", "14500 bar 116", "14736 bar 119"}));
}

}  // namespace
