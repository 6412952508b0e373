// Fish caught: the real fishing loop plays the pond's game, as the game's server
// plays a fight, on the recording fake's virtual clock, so thousands of fights
// take seconds. Prints a row of figures for each kind of fish, rod and network,
// beside what a player that knows the fish's state catches in the same fights:
// acting from the hook on (the limit), and only once the bar shows, every 100 ms
// (the screen limit); and what a player catches that knows exactly what the
// screen has shown and nothing more (the reader: the ceiling where the screen
// tells less than the fish's state).
//   catch_rate_bench [--row TEXT] [--fights N] [--seed N]
//                    rows whose name holds TEXT, N fights each (2000)
//   catch_rate_bench --pond "OPTIONS" [--windows-timer] [--late-ms N] [--fights N] [--seed N]
//                    one row: the game pond.exe plays with those options
//   --windows-timer  every pause of the loop ends at Windows' next timer tick
//   --late-ms N      and 0..N ms later still, as on a CPU the game keeps busy
//   catch_rate_bench --check [--fights N]
//                    200 fights at 75 ms, jitter 0-80, the bar by timer: exit 1
//                    unless the loop passes (CheckFailures)
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "endurance_verdict.h"
#include "pond_on_fake_screen.h"
#include "pond_options.h"
#include "screen_reading_player.h"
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
const Network kSlowTimer{150, 100, true};

pond::GameRules WithBarTimer(pond::GameRules r, std::uint32_t minMs, std::uint32_t maxMs) {
  r.bar_timer = true;
  r.bar_timer_min_ms = minMs;
  r.bar_timer_max_ms = maxMs;
  return r;
}

pond::GameRules WithSpikes(pond::GameRules r, int percent) {
  r.spike_percent = percent;
  return r;
}

CatchRateRow Shaded(CatchRateRow row) {
  row.look.deceptive_gradient = true;
  return row;
}

CatchRateRow OnWindows(CatchRateRow row, int lateMs = 0) {
  row.windowsTimer = true;
  row.lateMs = lateMs;
  return row;
}

const CatchRateRow kCheckRow{"level 15, bar by timer", Rules(15, 0, kTimer)};
// High-level fish on a rod of no grade, far over a slow network: every tick counts.
const CatchRateRow kHardCheckRow{"level 27, rod 0, 150 ms, jitter 0-100, timer",
                                 Rules(27, 0, kSlowTimer)};

std::vector<CatchRateRow> AllRows() {
  return {
      {"level 15, rod 0, 75 ms", Rules(15, 0)},
      {"level 5, rod 0, 75 ms", Rules(5, 0)},
      {"level 27, rod 0, 75 ms", Rules(27, 0)},
      OnWindows({"level 27, rod 0, 75 ms, Windows timer", Rules(27, 0)}),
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
      OnWindows({"level 15, 150/0-150, timer, Windows, late 0-120", Rules(15, 0, {150, 150, true})},
                120),
      {"level 1, rod 5, 150 ms, jitter 0-100, timer", Rules(1, 5, kSlowTimer)},
      {"level 24, rod 0, 150 ms, jitter 0-100, timer", Rules(24, 0, kSlowTimer)},
      OnWindows({"level 24, rod 0, 150/0-100, timer, Windows", Rules(24, 0, kSlowTimer)}),
      {"level 27, rod 0, 75 ms, jitter 0-80, timer", Rules(27, 0, kTimer)},
      kHardCheckRow,
      {"level 27, rod 5, jitter 0-80", Rules(27, 5, kTimer)},
      {"level 27, rod 5, jitter 0-80, bar at 4-5 s",
       WithBarTimer(Rules(27, 5, kJitter), 4000, 5000)},
      {"level 15, jitter 0-80, timer, 5% spikes", WithSpikes(Rules(15, 0, kTimer), 5)},
      {"tick period 1300 ms", Rules(15, 0, {75, 80, false, 1300})},
      {"upper grade, 75 ms, jitter 0-80", Rules(15, 0, kJitter, true)},
      {"upper grade, bar by timer", Rules(15, 0, kTimer, true)},
      {"upper grade, level 27, rod 5", Rules(27, 5, kTimer, true)},
      Shaded({"upper grade, timer, shaded bar", Rules(15, 0, kTimer, true)}),
  };
}

double Percent(int part, int whole) { return whole ? 100.0 * part / whole : 0; }

const char kRowFormat[] =
    "%-46s %6s %7s %7s %9s %6s %6s %8s %7s %8s | %7s %7s | %7s | %7s %7s | %7s %6s\n";

void PrintHeader() {
  std::printf(kRowFormat, "row", "fights", "caught", "escaped", "timed out", "right", "wrong",
              "resisted", "refused", "midfight", "caught", "escaped", "caught", "caught", "escaped",
              "reads/s", "real s");
  std::printf(kRowFormat, "", "", "", "", "", "", "", "", "", "", "(screen", "limit)", "(reader)",
              "(limit)", "(limit)", "hooked", "");
}

std::string Text(const char* format, double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

void PrintRow(const CatchRateRow& row, const CatchRateResult& r, const pond::Tally& screen,
              const pond::Tally& reader, const pond::Tally& limit, double seconds) {
  const pond::Tally& t = r.tally;
  const int ended = pond::FightsEnded(t), limitEnded = pond::FightsEnded(limit);
  const int screenEnded = pond::FightsEnded(screen);
  auto pct = [](int part, int whole) { return Text("%.1f%%", Percent(part, whole)); };
  auto num = [](int n) { return std::to_string(n); };
  const double readsPerSecond = r.hookedMs ? 1000.0 * r.hookedReads / r.hookedMs : 0;
  std::printf(kRowFormat, row.name, num(ended).c_str(), pct(t.caught, ended).c_str(),
              pct(t.escaped, ended).c_str(), pct(t.timed_out, ended).c_str(), num(t.right).c_str(),
              num(t.wrong).c_str(), num(t.resisted).c_str(), num(t.refused).c_str(),
              num(t.midfight).c_str(), pct(screen.caught, screenEnded).c_str(),
              pct(screen.escaped, screenEnded).c_str(),
              pct(reader.caught, pond::FightsEnded(reader)).c_str(),
              pct(limit.caught, limitEnded).c_str(), pct(limit.escaped, limitEnded).c_str(),
              Text("%.1f", readsPerSecond).c_str(), Text("%.1f", seconds).c_str());
  std::fflush(stdout);
}

struct Measured {
  pond::Tally loop;
  pond::Tally screenLimit;
  pond::Tally reader;
};

// The loop's fights, then the same fights (rules and seed) played knowing the
// state, and reading the screen perfectly.
Measured Measure(const CatchRateRow& row, int fights, std::uint64_t seed) {
  const auto start = std::chrono::steady_clock::now();
  const CatchRateResult r = PlayFights(row, fights, seed);
  const pond::Tally screen = PlayKnowingTheState(row.rules, fights, seed, kScreenLimit);
  const pond::Tally reader = PlayReadingTheScreen(row.rules, fights, seed);
  const pond::Tally limit = PlayKnowingTheState(row.rules, fights, seed, kHookLimit);
  PrintRow(row, r, screen, reader, limit,
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return {r.tally, screen, reader};
}

// pond.exe's own command line, split at spaces, read by its own parser: its game,
// and how a night fish's bar is drawn.
bool PondRow(const char* text, CatchRateRow& row) {
  std::vector<std::wstring> args;
  std::wstring word;
  for (const char* c = text;; ++c) {
    if (*c && *c != ' ') {
      word += static_cast<wchar_t>(static_cast<unsigned char>(*c));
      continue;
    }
    if (!word.empty()) args.push_back(word);
    word.clear();
    if (!*c) break;
  }
  pond::PondOptions options;
  std::string error;
  if (!pond::ParseOptions(args, options, error)) {
    std::fprintf(stderr, "catch_rate_bench: --pond: %s\n%s", error.c_str(), pond::kUsage);
    return false;
  }
  row.rules = options.rules;
  const pond::ClientLook look = pond::LookOf(options);
  row.look.deceptive_colour = look.deceptive_colour;
  row.look.deceptive_gradient = look.deceptive_gradient;
  return true;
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

// Where every tick counts, how far the loop may fall below the screen limit.
// Most of that gap is what the screen does not show (the reader falls about as
// far); the aim is 10.
constexpr double kBelowTheScreenLimitAtMost = 30;
// And below the reader: what the loop's own reading and timing may cost, with
// room for 200 fights' luck.
constexpr double kBelowTheReaderAtMost = 6;

std::vector<std::string> HardCheckFailures(const Measured& m) {
  const double caught = Percent(m.loop.caught, pond::FightsEnded(m.loop));
  const double screen = Percent(m.screenLimit.caught, pond::FightsEnded(m.screenLimit));
  const double reader = Percent(m.reader.caught, pond::FightsEnded(m.reader));
  std::vector<std::string> failures;
  auto below = [&](double bound, double mostPoints, const char* whose) {
    if (caught >= bound - mostPoints) return;
    failures.push_back(Text("%.1f%% caught", caught) +
                       Text(", more than %.0f points below the ", mostPoints) + whose +
                       Text(" %.1f%%", bound));
  };
  below(screen, kBelowTheScreenLimitAtMost, "screen limit's");
  below(reader, kBelowTheReaderAtMost, "reader's");
  return failures;
}

struct Args {
  bool check = false;
  int fights = 0;
  std::uint64_t seed = 2026;
  const char* rowText = "";
  const char* pond = nullptr;
  bool windowsTimer = false;
  int lateMs = 0;
};

bool ReadArgs(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (!std::strcmp(argv[i], "--check")) {
      a.check = true;
    } else if (!std::strcmp(argv[i], "--windows-timer")) {
      a.windowsTimer = true;
    } else if (!std::strcmp(argv[i], "--fights") && more) {
      a.fights = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--seed") && more) {
      a.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (!std::strcmp(argv[i], "--row") && more) {
      a.rowText = argv[++i];
    } else if (!std::strcmp(argv[i], "--pond") && more) {
      a.pond = argv[++i];
    } else if (!std::strcmp(argv[i], "--late-ms") && more) {
      a.lateMs = std::atoi(argv[++i]);
    } else {
      return false;
    }
  }
  return a.lateMs >= 0;
}

int Check(const Args& a) {
  std::vector<std::string> failures = CheckFailures(Measure(kCheckRow, a.fights, a.seed).loop);
  for (const std::string& f : HardCheckFailures(Measure(kHardCheckRow, a.fights, a.seed)))
    failures.push_back(f);
  for (const std::string& f : failures) std::printf("FAIL: %s\n", f.c_str());
  if (failures.empty())
    std::printf(
        "PASS: at least 90%% caught, at most one escaped, no cast in mid-fight; "
        "close enough to the screen limit and the reader where every tick counts\n");
  return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!ReadArgs(argc, argv, a)) {
    std::fprintf(stderr,
                 "usage: catch_rate_bench [--check] [--row TEXT] [--fights N] [--seed N]\n"
                 "       catch_rate_bench --pond \"OPTIONS\" [--windows-timer] [--late-ms N]\n"
                 "                        [--fights N] [--seed N]\n");
    return 2;
  }
  if (a.fights <= 0) a.fights = a.check ? 200 : 2000;
  if (a.pond) {
    CatchRateRow row{a.pond, {}};
    if (!PondRow(a.pond, row)) return 2;
    row.windowsTimer = a.windowsTimer;
    row.lateMs = a.lateMs;
    PrintHeader();
    Measure(row, a.fights, a.seed);
    return 0;
  }
  PrintHeader();
  if (a.check) return Check(a);
  int shown = 0;
  for (CatchRateRow row : AllRows()) {
    if (!std::strstr(row.name, a.rowText)) continue;
    if (a.windowsTimer) row.windowsTimer = true;
    row.lateMs = std::max(row.lateMs, a.lateMs);
    Measure(row, a.fights, a.seed);
    ++shown;
  }
  if (shown) return 0;
  std::fprintf(stderr, "catch_rate_bench: no row's name holds \"%s\"\n", a.rowText);
  return 2;
}
