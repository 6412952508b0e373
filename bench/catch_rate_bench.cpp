// Fish caught: the real fishing loop plays the pond's game, as the game's server
// plays a fight, on the recording fake's virtual clock, so thousands of fights
// take seconds. Prints a row of figures for each kind of fish, rod and network.
//   catch_rate_bench [--fights N] [--seed N]
//   catch_rate_bench --check [--fights N]   level 15, rod grade 0, 75 ms, at least
//                                           70% caught and none escaped, or exit 1
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pond_on_fake_screen.h"

namespace {

pond::GameRules Rules(int level, int rodGrade, std::uint32_t delayMs, bool upperGrade = false) {
  pond::GameRules r;
  r.level = level;
  r.rod_grade = rodGrade;
  r.delay_ms = delayMs;
  r.upper_grade = upperGrade;
  return r;
}

const CatchRateRow kBaseline{"level 15, rod 0, 75 ms", Rules(15, 0, 75)};

std::vector<CatchRateRow> AllRows() {
  return {
      kBaseline,
      {"level 5, rod 0, 75 ms", Rules(5, 0, 75)},
      {"level 27, rod 0, 75 ms", Rules(27, 0, 75)},
      {"level 5, rod 5, 75 ms", Rules(5, 5, 75)},
      {"level 15, rod 5, 75 ms", Rules(15, 5, 75)},
      {"level 27, rod 5, 75 ms", Rules(27, 5, 75)},
      {"level 15, rod 0, 0 ms", Rules(15, 0, 0)},
      {"level 15, rod 0, 150 ms", Rules(15, 0, 150)},
      {"level 15, upper grade", Rules(15, 0, 75, true)},
      {"level 15, 16 ms a read", Rules(15, 0, 75), 16},
  };
}

double Percent(int part, int whole) { return whole ? 100.0 * part / whole : 0; }

void PrintHeader() {
  std::printf("%-26s %6s %8s %8s %9s %6s %6s %8s %7s %8s %7s\n", "row", "fights", "caught",
              "escaped", "timed out", "right", "wrong", "resisted", "refused", "midfight",
              "real s");
}

void PrintRow(const CatchRateRow& row, const CatchRateResult& r, double seconds) {
  const pond::Tally& t = r.tally;
  const int ended = pond::FightsEnded(t);
  std::printf("%-26s %6d %7.1f%% %7.1f%% %8.1f%% %6d %6d %8d %7d %8d %7.1f\n", row.name, ended,
              Percent(t.caught, ended), Percent(t.escaped, ended), Percent(t.timed_out, ended),
              t.right, t.wrong, t.resisted, t.refused, t.midfight, seconds);
  std::fflush(stdout);
}

CatchRateResult Measure(const CatchRateRow& row, int fights, std::uint64_t seed) {
  const auto start = std::chrono::steady_clock::now();
  const CatchRateResult r = PlayFights(row, fights, seed);
  PrintRow(row, r, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  int fights = 0;
  std::uint64_t seed = 2026;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--check")) {
      check = true;
    } else if (!std::strcmp(argv[i], "--fights") && i + 1 < argc) {
      fights = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: catch_rate_bench [--check] [--fights N] [--seed N]\n");
      return 2;
    }
  }
  if (fights <= 0) fights = check ? 200 : 2000;
  PrintHeader();
  if (!check) {
    for (const CatchRateRow& row : AllRows()) Measure(row, fights, seed);
    return 0;
  }
  const pond::Tally t = Measure(kBaseline, fights, seed).tally;
  const int ended = pond::FightsEnded(t);
  const bool enough = t.caught * 100 >= 70 * ended;
  std::printf(
      "%s: %d of %d caught (at least 70%% wanted), %d escaped at twice their HP (none "
      "wanted), %d casts in mid-fight (none wanted)\n",
      enough && !t.escaped && !t.midfight ? "PASS" : "FAIL", t.caught, ended, t.escaped,
      t.midfight);
  return enough && !t.escaped && !t.midfight ? 0 : 1;
}
