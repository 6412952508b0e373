// The endurance run's judgement: samples of Trawlex's counters taken from outside
// while it idles and while it fishes, and the pond's tally, turned into a table and
// a verdict. Plain data in, text out, so the rules are tested on the host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace endurance {

// One look at the process. GDI and USER counts of 0 mean "not reported": every
// process with a window owns some, so a real 0 does not occur (Wine reports 0).
struct Sample {
  double at_s = 0;  // seconds since the run began
  bool fishing = false;
  std::uint32_t handles = 0;
  std::uint32_t gdi = 0;
  std::uint32_t user = 0;
  std::uint64_t private_kib = 0;
  double cpu_s = 0;  // kernel + user time used so far
};

// The pond's summary line; found is false when none was read.
struct PondTally {
  bool found = false;
  int casts = 0;
  int caught = 0;
  int escaped = 0;
  int right = 0;
  int wrong = 0;
  int timed_out = 0;
  int resisted = 0;
  int refused = 0;
  int midfight = 0;
  int fights = 0;
};

// How far a count may rise between the first fishing sample after warm-up and the
// last one before it counts as growth. Falling is always fine.
struct Limits {
  double warmup_s = 60;             // fishing time before the reference sample
  std::int64_t handles = 8;         // a key mode that starts a companion holds a few briefly
  std::int64_t gdi = 8;             // a bitmap or DC caught in use at the moment of a sample
  std::int64_t user = 4;            // windows and menus do not come and go while fishing
  std::int64_t private_kib = 1024;  // heap and stack pages the C runtime keeps or returns
  double idle_cpu_percent = 2.0;    // of one core, over the idle stretch
};

struct CountVerdict {
  std::string name;
  bool reported = false;
  std::int64_t first = 0;  // at the reference sample
  std::int64_t last = 0;
  std::int64_t band = 0;
  bool flat = true;
};

struct Verdict {
  std::vector<CountVerdict> counts;  // handles, GDI, USER, private memory
  double reference_at_s = -1;        // the first fishing sample after warm-up; -1: none
  bool idle_measured = false;
  double idle_cpu_percent = 0;
  double fishing_cpu_percent = 0;
  PondTally pond;
  std::vector<std::string> failures;  // empty: passed
  bool passed() const { return failures.empty(); }
};

// Reads "summary casts=.. caught=.. escaped=.. right=.. wrong=.. timed_out=..
// resisted=.. refused=.. midfight=.. fights=.." from anywhere in the
// pond's log (the last one there).
PondTally ParsePondSummary(const std::string& log);

// CPU use between two samples, as a percentage of one core.
double CpuPercent(const Sample& from, const Sample& to);

// What a game well played leaves in the pond's tally. One rule judges every game:
// the host's short benchmark (with figures of its own), the games under Wine and
// the endurance run.
struct GameRule {
  int caught_percent = 60;     // of the ended fights caught, in a game of
  int fights_for_share = 6;    // this many ended fights or more (fewer: one will do)
  int fights_per_escape = 25;  // an escape at twice the HP allowed for this many
                               // ended fights, rounded down, and one in any game
};

// How the tally falls short of the rule, with the counts and the allowance; empty
// when all holds. A cast in mid-fight never passes.
std::vector<std::string> PondFailures(const PondTally& pond, const GameRule& rule = {});

// The tally in one line, "casts=.. caught=.. ...", as the pond writes it.
std::string FormatTally(const PondTally& pond);

Verdict Judge(const std::vector<Sample>& samples, const PondTally& pond, const Limits& limits);

// The samples as a table: a header, then a row each, with the CPU use since the
// sample before. A row alone serves to show progress during a long run.
std::string FormatTableHeader();
std::string FormatRow(const Sample& sample, const Sample* before);
std::string FormatTable(const std::vector<Sample>& samples);
// The verdict in a few lines, ending in "PASS" or "FAIL: ...".
std::string FormatVerdict(const Verdict& verdict, const Limits& limits);

}  // namespace endurance
