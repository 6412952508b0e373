// Fish caught: the real fishing loop plays the pond's game, as the game's server
// plays a fight, on the recording fake's virtual clock, so thousands of fights
// take seconds. Prints a row of figures for each kind of fish, rod and network,
// beside what a player that knows the fish's state catches in the same fights.
//   catch_rate_bench [--row TEXT] [--fights N] [--seed N]
//                    rows whose name holds TEXT, N fights each (2000)
//   catch_rate_bench --check [--fights N]
//                    200 fights at 75 ms, jitter 0-80, the bar by timer: exit 1
//                    unless the loop passes (CheckFailures)
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "endurance_verdict.h"
#include "pond_on_fake_screen.h"
#include "state_knowing_player.h"

namespace {

struct Network {
  std::uint32_t delayMs = 75;
  std::uint32_t jitterMs = 0;
  bool barTimer = false;
  std::uint32_t tickMs = 1000;
};

pond::GameRules Rules(int level, int rodGrade, Network net = {}, bool upperGrade = false) {
  pond::GameRules r;
  r.level = level;
  r.rod_grade = rodGrade;
  r.delay_ms = net.delayMs;
  r.jitter_ms = net.jitterMs;
  r.bar_timer = net.barTimer;
  r.tick_ms = net.tickMs;
  r.upper_grade = upperGrade;
  return r;
}

const Network kJitter{75, 80};
const Network kTimer{75, 80, true};

const CatchRateRow kCheckRow{"level 15, bar by timer", Rules(15, 0, kTimer)};

std::vector<CatchRateRow> AllRows() {
  return {
      {"level 15, rod 0, 75 ms", Rules(15, 0)},
      {"level 5, rod 0, 75 ms", Rules(5, 0)},
      {"level 27, rod 0, 75 ms", Rules(27, 0)},
      {"level 5, rod 5, 75 ms", Rules(5, 5)},
      {"level 15, rod 5, 75 ms", Rules(15, 5)},
      {"level 27, rod 5, 75 ms", Rules(27, 5)},
      {"level 15, rod 0, 0 ms", Rules(15, 0, {0})},
      {"level 15, rod 0, 150 ms", Rules(15, 0, {150})},
      {"level 15, upper grade", Rules(15, 0, {}, true)},
      {"level 15, 16 ms a read", Rules(15, 0), 16},
      {"level 15, rod 0, 75 ms, jitter 0-80", Rules(15, 0, kJitter)},
      {"level 15, rod 0, 150 ms, jitter 0-150", Rules(15, 0, {150, 150})},
      kCheckRow,
      {"level 27, rod 5, jitter 0-80", Rules(27, 5, kTimer)},
      {"tick period 1300 ms", Rules(15, 0, {75, 80, false, 1300})},
      // Fish of the night lures, whose deceptive state the loop does not read yet.
      {"upper grade, 75 ms, jitter 0-80", Rules(15, 0, kJitter, true)},
      {"upper grade, bar by timer", Rules(15, 0, kTimer, true)},
      {"upper grade, level 27, rod 5", Rules(27, 5, kTimer, true)},
  };
}

double Percent(int part, int whole) { return whole ? 100.0 * part / whole : 0; }

const char kRowFormat[] = "%-37s %6s %7s %7s %9s %6s %6s %8s %7s %8s | %7s %7s | %7s %6s\n";

void PrintHeader() {
  std::printf(kRowFormat, "row", "fights", "caught", "escaped", "timed out", "right", "wrong",
              "resisted", "refused", "midfight", "caught", "escaped", "reads/s", "real s");
  std::printf(kRowFormat, "", "", "", "", "", "", "", "", "", "", "(limit)", "(limit)", "hooked",
              "");
}

std::string Text(const char* format, double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

void PrintRow(const CatchRateRow& row, const CatchRateResult& r, const pond::Tally& limit,
              double seconds) {
  const pond::Tally& t = r.tally;
  const int ended = pond::FightsEnded(t), limitEnded = pond::FightsEnded(limit);
  auto pct = [](int part, int whole) { return Text("%.1f%%", Percent(part, whole)); };
  auto num = [](int n) { return std::to_string(n); };
  const double readsPerSecond = r.hookedMs ? 1000.0 * r.hookedReads / r.hookedMs : 0;
  std::printf(kRowFormat, row.name, num(ended).c_str(), pct(t.caught, ended).c_str(),
              pct(t.escaped, ended).c_str(), pct(t.timed_out, ended).c_str(), num(t.right).c_str(),
              num(t.wrong).c_str(), num(t.resisted).c_str(), num(t.refused).c_str(),
              num(t.midfight).c_str(), pct(limit.caught, limitEnded).c_str(),
              pct(limit.escaped, limitEnded).c_str(), Text("%.1f", readsPerSecond).c_str(),
              Text("%.1f", seconds).c_str());
  std::fflush(stdout);
}

// The loop's fights, then the same fights (rules and seed) played knowing the state.
pond::Tally Measure(const CatchRateRow& row, int fights, std::uint64_t seed) {
  const auto start = std::chrono::steady_clock::now();
  const CatchRateResult r = PlayFights(row, fights, seed);
  const pond::Tally limit = PlayKnowingTheState(row.rules, fights, seed);
  PrintRow(row, r, limit,
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return r.tally;
}

// The short form passes as any game does (endurance_verdict.h), only with
// figures of its own: at least 90% caught, at most one fish escaped at twice its
// HP (the game's luck), and no cast in mid-fight.
std::vector<std::string> CheckFailures(const pond::Tally& t) {
  // The tally as the Wine games hand it over: the pond's summary line.
  const endurance::PondTally tally = endurance::ParsePondSummary(pond::SummaryLine(t));
  endurance::GameRule rule;
  rule.caught_percent = 90;
  rule.fights_for_share = 1;
  rule.fights_per_escape = INT_MAX;
  return endurance::PondFailures(tally, rule);
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  int fights = 0;
  std::uint64_t seed = 2026;
  const char* rowText = "";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--check")) {
      check = true;
    } else if (!std::strcmp(argv[i], "--fights") && i + 1 < argc) {
      fights = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (!std::strcmp(argv[i], "--row") && i + 1 < argc) {
      rowText = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: catch_rate_bench [--check] [--row TEXT] [--fights N] [--seed N]\n");
      return 2;
    }
  }
  if (fights <= 0) fights = check ? 200 : 2000;
  PrintHeader();
  if (!check) {
    int shown = 0;
    for (const CatchRateRow& row : AllRows()) {
      if (!std::strstr(row.name, rowText)) continue;
      Measure(row, fights, seed);
      ++shown;
    }
    if (shown) return 0;
    std::fprintf(stderr, "catch_rate_bench: no row's name holds \"%s\"\n", rowText);
    return 2;
  }
  const std::vector<std::string> failures = CheckFailures(Measure(kCheckRow, fights, seed));
  for (const std::string& f : failures) std::printf("FAIL: %s\n", f.c_str());
  if (failures.empty())
    std::printf("PASS: at least 90%% caught, at most one escaped, no cast in mid-fight\n");
  return failures.empty() ? 0 : 1;
}
