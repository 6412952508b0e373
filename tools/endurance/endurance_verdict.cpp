/*
 * Turns resource samples of a running program and the text of a pond log into a list of failures,
 * and prints both. Judge splits the samples into idle and fishing, picks a reference sample after
 * warm-up, compares the last one with it and adds what PondFailures finds in the tally from
 * ParsePondSummary. The samples must come in time order, since first and last are taken by
 * position. Each broken rule becomes one line of text in the verdict's failures, which
 * FormatVerdict later joins into its closing line.
 */
#include "endurance_verdict.h"

#include <algorithm>
#include <cstdio>

namespace endurance {

namespace {

// Each argument is a double, so the format may hold only floating-point conversions, three at
// most; printf ignores the arguments left over. Text beyond 199 characters is cut.
std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char buf[200];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}

// Compares only the reference with the last sample, so a peak between them goes unseen and a fall
// counts as flat. With a band of 20, 300 -> 315 is flat, while 300 -> 325 fails as "grew by 25
// (band 20)". A ref equal to fishing.size() means there is no reference, and growth is then not
// judged.
void JudgeCount(Verdict& v, const char* name, std::int64_t band, const std::vector<Sample>& fishing,
                std::size_t ref, std::int64_t (*value)(const Sample&)) {
  CountVerdict c;
  c.name = name;
  c.band = band;
  // One non-zero value anywhere in the fishing phase, warm-up included, counts as reported; zeros
  // throughout mean the count could not be read.
  for (const Sample& s : fishing) c.reported = c.reported || value(s) != 0;
  if (c.reported && ref < fishing.size()) {
    c.first = value(fishing[ref]);
    c.last = value(fishing.back());
    c.flat = c.last - c.first <= band;
    if (!c.flat) {
      v.failures.push_back(c.name + " grew by " + std::to_string(c.last - c.first) + " (band " +
                           std::to_string(band) + ")");
    }
  }
  // Added even when not judged, because Judge finds the counts by their position.
  v.counts.push_back(c);
}

}  // namespace

PondTally ParsePondSummary(const std::string& log) {
  PondTally t;
  // The last summary in the log wins over earlier ones.
  const auto at = log.rfind("summary ");
  if (at == std::string::npos) return t;
  // Names and order must match the log line exactly: sscanf stops at the first mismatch. A line
  // cut short converts fewer than 11 numbers and leaves found false, though the fields read before
  // the cut stay filled.
  t.found = std::sscanf(log.c_str() + at,
                        "summary casts=%d caught=%d escaped=%d right=%d wrong=%d ambiguous=%d "
                        "timed_out=%d resisted=%d refused=%d midfight=%d fights=%d",
                        &t.casts, &t.caught, &t.escaped, &t.right, &t.wrong, &t.ambiguous,
                        &t.timed_out, &t.resisted, &t.refused, &t.midfight, &t.fights) == 11;
  return t;
}

// Without a summary the counts mean nothing, so that is the only failure given.
std::vector<std::string> PondFailures(const PondTally& pond) {
  if (!pond.found) return {"no pond summary"};
  std::vector<std::string> failures;
  if (pond.caught == 0) failures.push_back("no fish caught");
  // A wrong skill now and then is the game's doing (its fish can change state at
  // the very second the bar was measured), and so, rarely, is an escape: a fish
  // that flips twice against two skills in a row, shot-charged, gets away even
  // from a player who reads it right (a few fights in a thousand). More than
  // one in twenty is the tool's: the wrong answer loses nearly every fish that way.
  const int allowed = std::max(1, pond.fights / 20);
  // The division drops the remainder and one escape is always allowed: 19 fights allow 1, 59 allow
  // 2, 60 allow 3.
  if (pond.escaped > allowed) {
    failures.push_back(std::to_string(pond.escaped) + " fish escaped at twice their HP (" +
                       std::to_string(allowed) + " allowed in " + std::to_string(pond.fights) +
                       " fights)");
  }
  if (pond.midfight > 0) {
    failures.push_back(std::to_string(pond.midfight) + " cast(s) in mid-fight");
  }
  return failures;
}

// Writes the fields with the names and order ParsePondSummary reads, without the leading "summary
// ".
std::string FormatTally(const PondTally& t) {
  return "casts=" + std::to_string(t.casts) + " caught=" + std::to_string(t.caught) +
         " escaped=" + std::to_string(t.escaped) + " right=" + std::to_string(t.right) +
         " wrong=" + std::to_string(t.wrong) + " ambiguous=" + std::to_string(t.ambiguous) +
         " timed_out=" + std::to_string(t.timed_out) + " resisted=" + std::to_string(t.resisted) +
         " refused=" + std::to_string(t.refused) + " midfight=" + std::to_string(t.midfight) +
         " fights=" + std::to_string(t.fights);
}

// Share of one core between two samples: 3 s of CPU over 60 s gives 5, and several busy threads
// can pass 100. A span of zero or less gives 0 instead of a division by zero.
double CpuPercent(const Sample& from, const Sample& to) {
  const double wall = to.at_s - from.at_s;
  return wall > 0 ? 100.0 * (to.cpu_s - from.cpu_s) / wall : 0;
}

Verdict Judge(const std::vector<Sample>& samples, const PondTally& pond, const Limits& limits) {
  Verdict v;
  v.pond = pond;
  std::vector<Sample> idle, fishing;
  for (const Sample& s : samples) (s.fishing ? fishing : idle).push_back(s);

  // The figure spans the first to the last idle sample, so the idle samples should form one
  // unbroken stretch: fishing in between would be counted in.
  if (idle.size() >= 2 && idle.back().at_s > idle.front().at_s) {
    v.idle_measured = true;
    v.idle_cpu_percent = CpuPercent(idle.front(), idle.back());
    if (v.idle_cpu_percent > limits.idle_cpu_percent) {
      v.failures.push_back(Format("CPU while idle %.2f%% of a core (limit %.2f%%)",
                                  v.idle_cpu_percent, limits.idle_cpu_percent));
    }
  }

  // The reference: the first fishing sample once warm-up is over, if a later
  // sample follows it.
  std::size_t ref = fishing.size();
  // Warm-up counts from the first fishing sample, not from the start of the run. With 60 s of
  // warm-up and samples at 100, 130, 160 and 190 s, the reference is the one at 160.
  for (std::size_t i = 0; i < fishing.size(); ++i) {
    if (fishing[i].at_s - fishing.front().at_s >= limits.warmup_s) {
      ref = i;
      break;
    }
  }
  // Covers no fishing samples, none past warm-up, and a reference that is itself the last sample.
  // Setting ref to the size tells JudgeCount to skip the comparison.
  if (ref + 1 >= fishing.size()) {
    ref = fishing.size();
    v.failures.push_back("too few fishing samples after warm-up to judge growth");
  } else {
    v.reference_at_s = fishing[ref].at_s;
  }
  // Reported only, with no limit; unlike the growth check it includes the warm-up.
  if (fishing.size() >= 2) v.fishing_cpu_percent = CpuPercent(fishing.front(), fishing.back());

  // The order of these four calls fixes the indexes used below: 0 is handles, 3 is private memory.
  JudgeCount(v, "handles", limits.handles, fishing, ref,
             [](const Sample& s) { return std::int64_t{s.handles}; });
  JudgeCount(v, "GDI objects", limits.gdi, fishing, ref,
             [](const Sample& s) { return std::int64_t{s.gdi}; });
  JudgeCount(v, "USER objects", limits.user, fishing, ref,
             [](const Sample& s) { return std::int64_t{s.user}; });
  JudgeCount(v, "private KiB", limits.private_kib, fishing, ref,
             [](const Sample& s) { return static_cast<std::int64_t>(s.private_kib); });
  // Handles and memory are what the run is for: a sampler that reads neither
  // proves nothing.
  if (!v.counts[0].reported) v.failures.push_back("handle count not reported");
  if (!v.counts[3].reported) v.failures.push_back("private memory not reported");

  for (std::string& f : PondFailures(pond)) v.failures.push_back(std::move(f));
  return v;
}

std::string FormatTableHeader() {
  return "  time s  phase     handles    GDI   USER  private KiB    CPU s  CPU %\n";
}

// The CPU share covers the interval since the row before, so the first row leaves it blank. GDI
// and USER counts of zero print as "-".
std::string FormatRow(const Sample& s, const Sample* before) {
  char gdi[16] = "-", user[16] = "-", cpu[16] = "";
  if (s.gdi) std::snprintf(gdi, sizeof gdi, "%u", static_cast<unsigned>(s.gdi));
  if (s.user) std::snprintf(user, sizeof user, "%u", static_cast<unsigned>(s.user));
  if (before) std::snprintf(cpu, sizeof cpu, "%.2f", CpuPercent(*before, s));
  char line[160];
  std::snprintf(line, sizeof line, "%8.0f  %-8s %8u %6s %6s %12llu %8.2f %6s\n", s.at_s,
                s.fishing ? "fishing" : "idle", static_cast<unsigned>(s.handles), gdi, user,
                static_cast<unsigned long long>(s.private_kib), s.cpu_s, cpu);
  return line;
}

std::string FormatTable(const std::vector<Sample>& samples) {
  std::string out = FormatTableHeader();
  for (std::size_t i = 0; i < samples.size(); ++i) {
    out += FormatRow(samples[i], i ? &samples[i - 1] : nullptr);
  }
  return out;
}

std::string FormatVerdict(const Verdict& v, const Limits& limits) {
  std::string out;
  // A negative reference time stands for no reference; the same test below marks the counts as not
  // judged.
  if (v.reference_at_s >= 0) {
    out += Format("Growth from %.0f s (after %.0f s of warm-up) to the last sample:\n",
                  v.reference_at_s, limits.warmup_s);
  }
  for (const CountVerdict& c : v.counts) {
    out += "  " + c.name + ": ";
    if (!c.reported) {
      // These names must stay equal to the ones Judge passes to JudgeCount.
      out += c.name == "GDI objects" || c.name == "USER objects" ? "not reported by Wine (0)\n"
                                                                 : "not reported\n";
      continue;
    }
    if (v.reference_at_s < 0) {
      out += "not judged\n";
      continue;
    }
    // to_string writes the minus itself, so only a plus is added: 300 -> 315 reads "+15".
    out += std::to_string(c.first) + " -> " + std::to_string(c.last) + ", change " +
           (c.last >= c.first ? "+" : "") + std::to_string(c.last - c.first) + " (band +" +
           std::to_string(c.band) + "): " + (c.flat ? "flat" : "GROWING") + "\n";
  }
  out += v.idle_measured ? Format("CPU while idle: %.2f%% of one core (limit %.2f%%)\n",
                                  v.idle_cpu_percent, limits.idle_cpu_percent)
                         : std::string("CPU while idle: not measured\n");
  out += Format("CPU while fishing: %.2f%% of one core\n", v.fishing_cpu_percent);
  if (v.pond.found) {
    out += "Pond: " + FormatTally(v.pond) + "\n";
  } else {
    out += "Pond: no summary\n";
  }
  if (v.passed()) return out + "Verdict: PASS\n";
  out += "Verdict: FAIL:";
  for (std::size_t i = 0; i < v.failures.size(); ++i) out += (i ? "; " : " ") + v.failures[i];
  return out + "\n";
}

}  // namespace endurance
