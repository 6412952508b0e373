// The endurance run's verdict on tables of samples and pond tallies.
#include "endurance_verdict.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using endurance::Judge;
using endurance::Limits;
using endurance::PondTally;
using endurance::Sample;

// The passing tally that the cases copy and then spoil in one respect. Ended fights are caught +
// escaped + timed_out, 30 here; the fights field is not that count.
PondTally GoodPond() {
  PondTally t;
  t.found = true;
  t.casts = 40;
  t.caught = 30;
  t.right = 200;
  t.wrong = 30;  // the game's own doing, now and then: no failure
  t.fights = 34;
  return t;
}

// A minute idle (3 samples), then `minutes` of fishing sampled every 30 s; each
// fishing sample is passed to `shape` with its index to change.
std::vector<Sample> Samples(int minutes, const std::function<void(int, Sample&)>& shape) {
  // CPU time is a running total carried from the idle samples into the fishing ones, as a process
  // reports it. The gdi and user counts are left unset, which the report shows as not reported.
  std::vector<Sample> run;
  double cpu = 1.0;
  for (int i = 0; i <= 2; ++i) {
    Sample s;
    s.at_s = 30.0 * i;
    s.handles = 60;
    s.private_kib = 4000;
    s.cpu_s = cpu += 0.03;  // 0.1 % of a core
    run.push_back(s);
  }
  // Three minutes give indices 0 to 6, at 60 to 240 s. One minute ends at index 2, at 120 s, which
  // is the reference itself, so no later sample is left to compare with it.
  for (int i = 0; i <= minutes * 2; ++i) {
    Sample s;
    s.at_s = 60 + 30.0 * i;
    s.fishing = true;
    s.handles = 64;
    s.private_kib = 4200;
    // The first fishing sample is taken at 60 s like the last idle one, so no time has passed and
    // no CPU time is added. After that it is 1.5 s in each 30 s.
    s.cpu_s = cpu += i ? 1.5 : 0.0;  // 5 % of a core
    // Called after the defaults are set, so a shape can add to them or replace them. A change to
    // cpu_s would stay in that one sample, as the running total is kept apart.
    shape(i, s);
    run.push_back(s);
  }
  return run;
}

void Flat(int, Sample&) {}

struct Case {
  const char* name;
  std::vector<Sample> samples;
  PondTally pond;
  std::vector<std::string> failures;  // each a start of one failure, in order
};

// Each row must yield exactly the failures listed, so a fault that also sets off a second check
// shows up as a wrong count.
TEST(EnduranceVerdict, TableOfRuns) {
  PondTally escaped = GoodPond();
  escaped.escaped = 2;
  PondTally lone_escape = GoodPond();
  lone_escape.escaped = 1;
  PondTally escapes_in_a_long_run = GoodPond();
  escapes_in_a_long_run.caught = 55;
  // One escape in 25 ended fights, rounded down: 57 / 25 allows 2. With 3 escapes there are 58
  // ended fights, which still allows only 2.
  escapes_in_a_long_run.escaped = 2;  // 57 ended
  PondTally escapes_beyond_one_in_25 = escapes_in_a_long_run;
  escapes_beyond_one_in_25.escaped = 3;
  // 3 of 7 is about 43%, below the 60% wanted. The 2 of 5 in the short game is lower still, but
  // passes because the share is not judged on so few.
  PondTally few_caught = GoodPond();  // 7 ended, 4 of them timed out
  few_caught.caught = 3;
  few_caught.timed_out = 4;
  PondTally short_game = few_caught;  // 5 ended: too few to judge by share
  short_game.caught = 2;
  short_game.timed_out = 3;
  PondTally just_enough = few_caught;  // 60% of 10
  just_enough.caught = 6;
  PondTally midfight = GoodPond();
  midfight.midfight = 1;
  // No fight has ended here, so there is no share to judge; the missing catch is a failure of its
  // own.
  PondTally none = GoodPond();
  none.caught = 0;
  // Left as constructed, with no summary found. That is the only failure expected: its zero
  // catches are not reported as well.
  PondTally missing;

  // Growth is counted from the reference at index 2, not from index 0. With 5 more handles a
  // sample, index 2 has 10 extra and index 6 has 30, so the growth is 20. A change equal to the
  // band still passes.
  const Case cases[] = {
      {"flat", Samples(3, Flat), GoodPond(), {}},
      // Warm-up may grow freely: only the reference sample at 60 s onwards counts.
      {"growth during warm-up",
       Samples(3, [](int i, Sample& s) { s.handles += i < 2 ? 10 * i : 20; }),
       GoodPond(),
       {}},
      {"handles growing",
       Samples(3, [](int i, Sample& s) { s.handles += 5 * i; }),
       GoodPond(),
       {"handles grew by 20 (band 8)"}},
      {"memory growing",
       Samples(3, [](int i, Sample& s) { s.private_kib += 600 * i; }),
       GoodPond(),
       {"private KiB grew by 2400 (band 1024)"}},
      {"GDI growing",
       Samples(3, [](int i, Sample& s) { s.gdi = 30 + 3 * i, s.user = 20; }),
       GoodPond(),
       {"GDI objects grew by 12 (band 8)"}},
      // Up and down by less than the band, and ending below where it was.
      {"noisy within band",
       Samples(3,
               [](int i, Sample& s) {
                 s.handles += i % 2 ? 7 : 0;
                 // Odd samples stand 1300 KiB above even ones, more than the band of 1024, yet the
                 // run passes: indices 2 and 6 both hold 3900, so nothing has grown by the end.
                 s.private_kib += i % 2 ? 1000 : -300;
                 s.gdi = 30 + (i % 3);
                 s.user = 20 + (i % 2) * 4;
               }),
       GoodPond(),
       {}},
      {"growth just at the band",
       Samples(3, [](int i, Sample& s) { s.handles += i == 6 ? 8 : 0; }),
       GoodPond(),
       {}},
      {"escaped",
       Samples(3, Flat),
       escaped,
       {"2 fish escaped at twice their HP (1 allowed in 32 ended fights)"}},
      // The game's own luck, now and then: one escape, or one in 25 ended fights.
      {"a lone escape", Samples(3, Flat), lone_escape, {}},
      {"one escape in 25 fights", Samples(3, Flat), escapes_in_a_long_run, {}},
      {"more than one in 25",
       Samples(3, Flat),
       escapes_beyond_one_in_25,
       {"3 fish escaped at twice their HP (2 allowed in 58 ended fights)"}},
      {"under 60% caught",
       Samples(3, Flat),
       few_caught,
       {"3 of 7 ended fights caught (at least 60% wanted)"}},
      {"60% caught", Samples(3, Flat), just_enough, {}},
      {"a short game, some caught", Samples(3, Flat), short_game, {}},
      {"cast in mid-fight", Samples(3, Flat), midfight, {"1 cast(s) in mid-fight"}},
      {"none caught", Samples(3, Flat), none, {"no fish caught"}},
      {"no summary", Samples(3, Flat), missing, {"no pond summary"}},
      {"busy while idle",
       [] {
         auto run = Samples(3, Flat);
         // run[0] is at 0 s and run[2] at 60 s, so the idle share becomes 3.0 / 60 = 5% in place
         // of 0.06 / 60.
         run[2].cpu_s = run[0].cpu_s + 3.0;  // 5 % over the idle minute
         return run;
       }(),
       GoodPond(),
       {"CPU while idle 5.00% of a core"}},
      {"too short to judge", Samples(1, Flat), GoodPond(), {"too few fishing samples"}},
      {"handles not read",
       Samples(3, [](int, Sample& s) { s.handles = 0; }),
       GoodPond(),
       {"handle count not reported"}},
      {"several faults at once",
       Samples(3, [](int i, Sample& s) { s.private_kib += 1000 * i; }),
       escaped,
       {"private KiB grew", "2 fish escaped"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto v = Judge(c.samples, c.pond, Limits{});
    // Must stop the test on a mismatch, because the loop below indexes v.failures by the expected
    // count.
    ASSERT_EQ(v.failures.size(), c.failures.size())
        << endurance::FormatVerdict(v, Limits{}) << endurance::FormatTable(c.samples);
    for (std::size_t i = 0; i < c.failures.size(); ++i) {
      // rfind from position 0 can only match at the very start, so this is a prefix test; a row
      // may leave out the figures that follow.
      EXPECT_EQ(v.failures[i].rfind(c.failures[i], 0), 0u) << v.failures[i];
    }
    EXPECT_EQ(v.passed(), c.failures.empty());
  }
}

TEST(EnduranceVerdict, FiguresInTheReport) {
  const auto samples = Samples(3, Flat);
  const auto v = Judge(samples, GoodPond(), Limits{});
  EXPECT_NEAR(v.idle_cpu_percent, 0.1, 1e-9);
  EXPECT_NEAR(v.fishing_cpu_percent, 5.0, 1e-9);
  EXPECT_EQ(v.reference_at_s, 120);  // 60 s of fishing after Start at 60 s

  const std::string text = endurance::FormatVerdict(v, Limits{});
  EXPECT_NE(text.find("GDI objects: not reported by Wine"), std::string::npos) << text;
  EXPECT_NE(text.find("handles: 64 -> 64, change +0 (band +8): flat"), std::string::npos) << text;
  EXPECT_NE(text.find("CPU while idle: 0.10% of one core"), std::string::npos) << text;
  EXPECT_NE(text.find("CPU while fishing: 5.00% of one core"), std::string::npos) << text;
  EXPECT_NE(text.find("Pond: casts=40 caught=30 escaped=0 right=200 wrong=30 "
                      "timed_out=0 resisted=0 refused=0 midfight=0 fights=34\n"),
            std::string::npos)
      << text;
  // The verdict line is 14 characters with its newline, so this also proves that nothing is
  // printed after it.
  EXPECT_EQ(text.substr(text.size() - 14), "Verdict: PASS\n");

  const std::string table = endurance::FormatTable(samples);
  // 90 s is the second fishing sample; the dashes are the two counts that were not set.
  EXPECT_NE(table.find("      90  fishing        64      -      -         4200"), std::string::npos)
      << table;
}

TEST(EnduranceVerdict, PondSummaryFromTheLog) {
  // Only the summary line is counted: the earlier "5 caught" line is an event with its time and
  // leaves caught at 9.
  const auto t = endurance::ParsePondSummary(
      "0 ready bar=1,2 watch=3,4\n5 caught\n"
      "900 summary casts=12 caught=9 escaped=1 right=80 wrong=7 timed_out=2 "
      "resisted=6 refused=40 midfight=1 fights=13\n");
  EXPECT_TRUE(t.found);
  EXPECT_EQ(t.casts, 12);
  EXPECT_EQ(t.caught, 9);
  EXPECT_EQ(t.escaped, 1);
  EXPECT_EQ(t.right, 80);
  EXPECT_EQ(t.wrong, 7);
  EXPECT_EQ(t.timed_out, 2);
  EXPECT_EQ(t.resisted, 6);
  EXPECT_EQ(t.refused, 40);
  EXPECT_EQ(t.midfight, 1);
  EXPECT_EQ(t.fights, 13);
  // Formatting gives back the same fields in the order of the log line.
  EXPECT_EQ(endurance::FormatTally(t),
            "casts=12 caught=9 escaped=1 right=80 wrong=7 timed_out=2 resisted=6 "
            "refused=40 midfight=1 fights=13");
  EXPECT_FALSE(endurance::ParsePondSummary("0 ready\n12 cast\n").found);
  // A summary with fields missing counts as none at all, so a cut-off line cannot pass as a tally
  // of zeros.
  EXPECT_FALSE(endurance::ParsePondSummary("9 summary casts=1\n").found);
  // A line from before the game's fight had its own fields.
  EXPECT_FALSE(endurance::ParsePondSummary(
                   "9 summary casts=1 caught=0 escaped=0 right=0 wrong=0 ambiguous=0\n")
                   .found);
}

}  // namespace
