/*
 * The command line is read in one pass from left to right, each option's value going through a
 * small converter that checks the whole text and its range before the field is set. The first
 * mistake ends the pass with a message and false. Rules that tie two options together wait until
 * the pass is over, so the order of the options does not matter to them. The filled options then
 * yield the client's look, built on one of two constant looks.
 */
#include "pond_options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <limits>

namespace pond {

// The defaults, ranges and odds in this text are written out by hand, so a change to GameRules, to
// the spike or bar timer constants or to a limit in ParseOptions has to be repeated here.
const char kUsage[] =
    "usage: pond [--seed N] [--log PATH] [--duration S] [--hooked] [--old-client]\n"
    "            [--pos X Y] [--dpi-aware] [--level 1-27] [--rod-grade 0-5]\n"
    "            [--delay-ms MS] [--jitter-ms MS] [--spikes P] [--tick-ms MS]\n"
    "            [--bar-timer] [--bar-timer-ms MIN-MAX] [--upper-grade]\n"
    "            [--deceptive-colour RRGGBB] [--deceptive-gradient]\n"
    "            [--bite-min-ms MS] [--bite-max-ms MS]\n"
    "            [--first-state random|fighting|tired] [--flip-percent P]\n"
    "            [--resist-percent P] [--fight-seconds S] [--no-window-after N]\n"
    "  --dpi-aware      declare the pond per-monitor DPI-aware, so a scaled display\n"
    "                   draws it unstretched (by default it is stretched, as the\n"
    "                   game client is)\n"
    "  --level          the player's skills' level (default 15); the fish's is the\n"
    "                   same, one lower 35% of the time and one higher 15%\n"
    "  --rod-grade      0 (no grade, the default) to 5 (S)\n"
    "  --delay-ms       the network's delay each way: from a key to its skill\n"
    "                   landing, and from the server's HP to the bar (default 75)\n"
    "  --jitter-ms      each key and HP message waits a further 0 to MS, in order\n"
    "                   (default 0)\n"
    "  --spikes         P% of the keys and of the HP messages wait a further 300 to\n"
    "                   800 ms, still in order, as when a packet is lost (default 0)\n"
    "  --tick-ms        the server's step of a fight (default 1000)\n"
    "  --bar-timer      the client first shows the bar by its own timer, in the\n"
    "                   fight's fourth second, not on the third tick's HP\n"
    "  --bar-timer-ms   the same, that timer firing MIN to MAX ms after the fight's\n"
    "                   start reaches the client, within 3000-5000 (--bar-timer is\n"
    "                   3000-3999)\n"
    "  --upper-grade    night-lure fish, which deceive with a bar of another colour\n"
    "  --deceptive-colour that colour, as six hexadecimal digits RRGGBB (default\n"
    "                   8C2D8C, a purple); one with no red, or that the pond draws\n"
    "                   anything else in, is refused\n"
    "  --deceptive-gradient that bar shaded from pixel to pixel, no two neighbours\n"
    "                   alike, in place of the flat colour\n"
    "  --first-state    how a fight starts (default random: fighting one in five)\n"
    "  --flip-percent   the chance of a change of state every second tick (30)\n"
    "  --resist-percent the chance that a skill is resisted (9)\n"
    "  --fight-seconds  how long a fish fights (default: the fish's own time)\n"
    "  --no-window-after casts open no fishing window once N fights are over, as\n"
    "                   when the bait has run out\n";

namespace {

// For error messages only: anything outside ASCII becomes a question mark, so the result loses
// such characters and must not be used as a path.
std::string Narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += (c > 0 && c < 0x80) ? static_cast<char>(c) : '?';
  return s;
}

// Writes `out` only on success, with both ends of lo..hi allowed. The empty text needs its own
// test, since wcstoll would read it as 0 and stop at the terminator as if all were well.
bool ToLong(const std::wstring& text, long long lo, long long hi, long long& out) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  // wcstoll sets errno when a number overflows but does not reset it otherwise, so an older error
  // would make a good number fail.
  errno = 0;
  const long long v = std::wcstoll(text.c_str(), &end, 10);
  // Stopping short of the terminator means stray characters: "12x" is refused, not read as 12.
  if (errno != 0 || *end != L'\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Six hexadecimal digits RRGGBB.
bool ToColour(const std::wstring& text, Colour& out) {
  // Checking length and digits first keeps out what wcstoul would accept, such as a sign, leading
  // blanks or an 0x prefix, and six digits cannot overflow.
  if (text.size() != 6 ||
      !std::all_of(text.begin(), text.end(), [](wchar_t ch) { return std::iswxdigit(ch) != 0; }))
    return false;
  const unsigned long rgb = std::wcstoul(text.c_str(), nullptr, 16);
  // The channels swap ends here: FF8000 is stored as 0x0080FF.
  out = FromRgb(static_cast<std::uint32_t>(rgb));
  return true;
}

// MIN-MAX, two whole numbers within lo..hi, MIN no more than MAX.
bool ToRange(const std::wstring& text, long long lo, long long hi, std::uint32_t& min,
             std::uint32_t& max) {
  // The search starts at 1 so that a leading minus is not taken for the separator. "3000-3999"
  // splits into 3000 and 3999, while "3000-" leaves an empty second part, which ToLong refuses.
  const std::size_t dash = text.find(L'-', 1);
  long long a = 0, b = 0;
  if (dash == std::wstring::npos || !ToLong(text.substr(0, dash), lo, hi, a) ||
      !ToLong(text.substr(dash + 1), lo, hi, b) || a > b) {
    return false;
  }
  min = static_cast<std::uint32_t>(a);
  max = static_cast<std::uint32_t>(b);
  return true;
}

// Seconds, fractions allowed, above zero and below about eleven days.
bool ToSecondsMs(const std::wstring& text, std::uint32_t& out) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  const double v = std::wcstod(text.c_str(), &end);
  // wcstod also reads "inf" and "nan", hence the finite test. The upper bound keeps the product at
  // 1e9 ms or less, which fits both lround's 32-bit long on Windows and `out`.
  if (*end != L'\0' || !std::isfinite(v) || v <= 0 || v > 1e6) return false;
  out = static_cast<std::uint32_t>(std::lround(v * 1000));
  // 1.5 gives 1500, but 0.0004 rounds to 0 and is refused; `out` has already been set to 0 by
  // then.
  return out > 0;
}

}  // namespace

// Fields whose option is absent keep the values the caller passed in, and a repeated option takes
// its last value. On false, `error` is set and `out` may be partly filled.
bool ParseOptions(const std::vector<std::wstring>& args, PondOptions& out, std::string& error) {
  const long long kMaxMs = 1000000000;  // about eleven days
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::wstring& name = args[i];
    // The k-th argument after the option's name, or null past the end. It is taken as it stands
    // even if it begins with a dash, which lets --pos take negative numbers. As `i` is captured by
    // reference, a branch must read its values before it advances `i`.
    auto value = [&](std::size_t k) -> const std::wstring* {
      return i + k < args.size() ? &args[i + k] : nullptr;
    };
    // Returns false itself so that a branch can report and leave in one statement.
    auto bad = [&](const char* what) {
      error = "pond: " + Narrow(name) + " needs " + what;
      return false;
    };
    long long n = 0;
    if (name == L"--hooked") {
      out.hooked = true;
    } else if (name == L"--old-client") {
      out.old_client = true;
    } else if (name == L"--dpi-aware") {
      out.dpi_aware = true;
    } else if (name == L"--seed") {
      if (!value(1) || !ToLong(*value(1), 0, std::numeric_limits<long long>::max(), n)) {
        return bad("a whole number");
      }
      // A separate flag, so that a seed of 0 counts as given.
      out.seed_given = true;
      out.seed = static_cast<std::uint64_t>(n);
      ++i;
    } else if (name == L"--log") {
      if (!value(1) || value(1)->empty()) return bad("a file path");
      out.log_path = *value(1);
      ++i;
    } else if (name == L"--duration") {
      if (!value(1) || !ToSecondsMs(*value(1), out.duration_ms)) {
        return bad("a number of seconds above 0");
      }
      ++i;
    } else if (name == L"--pos") {
      long long x = 0, y = 0;
      // If the second value exists the first does too, so one null test covers both.
      if (!value(2) || !ToLong(*value(1), -100000, 100000, x) ||
          !ToLong(*value(2), -100000, 100000, y)) {
        return bad("two whole numbers X Y");
      }
      out.pos_x = static_cast<int>(x);
      out.pos_y = static_cast<int>(y);
      // Skips X and Y; the loop's own increment then moves on to the next option.
      i += 2;
    } else if (name == L"--upper-grade") {
      out.rules.upper_grade = true;
    } else if (name == L"--deceptive-colour") {
      if (!value(1) || !ToColour(*value(1), out.deceptive_colour) ||
          UnfitForTheDeceptiveBar(out.deceptive_colour)) {
        return bad("RRGGBB: six hexadecimal digits, some red, none of the pond's own colours");
      }
      ++i;
    } else if (name == L"--deceptive-gradient") {
      out.deceptive_gradient = true;
    } else if (name == L"--bar-timer") {
      out.rules.bar_timer = true;
    } else if (name == L"--bar-timer-ms") {
      if (!value(1) || !ToRange(*value(1), kBarHiddenMs, kBarTimerLatestMs,
                                out.rules.bar_timer_min_ms, out.rules.bar_timer_max_ms)) {
        return bad("MIN-MAX: milliseconds within 3000-5000, MIN no more than MAX");
      }
      // A range alone switches the timer on; a --bar-timer before or after it leaves the range
      // unchanged.
      out.rules.bar_timer = true;
      ++i;
    } else if (name == L"--tick-ms") {
      if (!value(1) || !ToLong(*value(1), 1, 60000, n)) return bad("milliseconds, 1 to 60000");
      out.rules.tick_ms = static_cast<std::uint32_t>(n);
      ++i;
    } else if (name == L"--delay-ms" || name == L"--jitter-ms" || name == L"--bite-min-ms" ||
               name == L"--bite-max-ms") {
      if (!value(1) || !ToLong(*value(1), 0, kMaxMs, n)) return bad("milliseconds, 0 or more");
      // The last arm takes whatever name is left, so a name added to the condition above needs an
      // arm of its own here or it would set bite_max_ms.
      std::uint32_t& field = name == L"--delay-ms"      ? out.rules.delay_ms
                             : name == L"--jitter-ms"   ? out.rules.jitter_ms
                             : name == L"--bite-min-ms" ? out.rules.bite_min_ms
                                                        : out.rules.bite_max_ms;
      field = static_cast<std::uint32_t>(n);
      ++i;
    } else if (name == L"--level") {
      if (!value(1) || !ToLong(*value(1), kMinLevel, kMaxLevel, n)) return bad("a level, 1 to 27");
      out.rules.level = static_cast<int>(n);
      ++i;
    } else if (name == L"--rod-grade") {
      if (!value(1) || !ToLong(*value(1), 0, kMaxRodGrade, n)) return bad("a grade, 0 to 5");
      out.rules.rod_grade = static_cast<int>(n);
      ++i;
    } else if (name == L"--flip-percent" || name == L"--resist-percent" || name == L"--spikes") {
      if (!value(1) || !ToLong(*value(1), 0, 100, n)) return bad("a percentage, 0 to 100");
      int& field = name == L"--flip-percent"     ? out.rules.flip_percent
                   : name == L"--resist-percent" ? out.rules.resist_percent
                                                 : out.rules.spike_percent;
      field = static_cast<int>(n);
      ++i;
    } else if (name == L"--no-window-after") {
      if (!value(1) || !ToLong(*value(1), 0, 100000, n)) return bad("a count of fights, 0 or more");
      // The field's default of -1 cannot be given on the command line; 0 is the lowest count
      // accepted.
      out.rules.no_window_after = static_cast<int>(n);
      ++i;
    } else if (name == L"--fight-seconds") {
      // Starts at 1 because 0 in this field stands for the fish's own time.
      if (!value(1) || !ToLong(*value(1), 1, 100000, n)) return bad("whole seconds, 1 or more");
      out.rules.fight_seconds = static_cast<std::uint32_t>(n);
      ++i;
    } else if (name == L"--first-state") {
      // A missing value and an unknown word both fall through to the same message.
      const std::wstring* v = value(1);
      if (v && *v == L"random") {
        out.rules.first_state = FirstState::kRandom;
      } else if (v && *v == L"fighting") {
        out.rules.first_state = FirstState::kFighting;
      } else if (v && *v == L"tired") {
        out.rules.first_state = FirstState::kTired;
      } else {
        return bad("random, fighting or tired");
      }
      ++i;
    } else {
      error = "pond: unknown option " + Narrow(name);
      return false;
    }
  }
  // Tested only now because "--bite-min-ms 5000 --bite-max-ms 6000" would fail halfway, against
  // the default maximum of 3000. Equal values pass.
  if (out.rules.bite_min_ms > out.rules.bite_max_ms) {
    error = "pond: --bite-min-ms is above --bite-max-ms";
    return false;
  }
  // A colour can be fit when flat and still clash once shaded: 999699 passes alone, but its first
  // shade lowers red and blue by 3 to 969696, the button colour. Without the gradient such a
  // colour stays allowed.
  if (out.deceptive_gradient && UnfitForTheDeceptiveGradient(out.deceptive_colour)) {
    error = "pond: --deceptive-gradient would shade --deceptive-colour into one of the pond's own";
    return false;
  }
  return true;
}

ClientLook LookOf(const PondOptions& options) {
  // The bar colour and watch point come from the chosen client, while its deceptive fields are
  // overwritten by the options.
  ClientLook look = options.old_client ? kOldClient : kCurrentClient;
  look.deceptive_colour = options.deceptive_colour;
  look.deceptive_gradient = options.deceptive_gradient;
  return look;
}

}  // namespace pond
