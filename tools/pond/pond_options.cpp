#include "pond_options.h"

#include <cerrno>
#include <cmath>
#include <cwchar>
#include <limits>

namespace pond {

const char kUsage[] =
    "usage: pond [--seed N] [--log PATH] [--duration S] [--hooked] [--old-client]\n"
    "            [--pos X Y] [--grace MS] [--escape-after S] [--bite-min-ms MS]\n"
    "            [--bite-max-ms MS] [--phase-min-ms MS] [--phase-max-ms MS]\n"
    "            [--first-phase random|resting|fighting] [--dpi-aware]\n"
    "  --dpi-aware  declare the pond per-monitor DPI-aware, so a scaled display\n"
    "               draws it unstretched (by default it is stretched, as the\n"
    "               game client is)\n";

namespace {

std::string Narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += (c > 0 && c < 0x80) ? static_cast<char>(c) : '?';
  return s;
}

bool ToLong(const std::wstring& text, long long lo, long long hi, long long& out) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  errno = 0;
  const long long v = std::wcstoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != L'\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Seconds, fractions allowed, above zero and below about eleven days.
bool ToSecondsMs(const std::wstring& text, std::uint32_t& out) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  const double v = std::wcstod(text.c_str(), &end);
  if (*end != L'\0' || !std::isfinite(v) || v <= 0 || v > 1e6) return false;
  out = static_cast<std::uint32_t>(std::lround(v * 1000));
  return out > 0;
}

}  // namespace

bool ParseOptions(const std::vector<std::wstring>& args, PondOptions& out, std::string& error) {
  const long long kMaxMs = 1000000000;  // about eleven days
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::wstring& name = args[i];
    auto value = [&](std::size_t k) -> const std::wstring* {
      return i + k < args.size() ? &args[i + k] : nullptr;
    };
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
      out.seed_given = true;
      out.seed = static_cast<std::uint64_t>(n);
      ++i;
    } else if (name == L"--log") {
      if (!value(1) || value(1)->empty()) return bad("a file path");
      out.log_path = *value(1);
      ++i;
    } else if (name == L"--duration" || name == L"--escape-after") {
      std::uint32_t ms = 0;
      if (!value(1) || !ToSecondsMs(*value(1), ms)) return bad("a number of seconds above 0");
      (name == L"--duration" ? out.duration_ms : out.rules.escape_after_ms) = ms;
      ++i;
    } else if (name == L"--pos") {
      long long x = 0, y = 0;
      if (!value(2) || !ToLong(*value(1), -100000, 100000, x) ||
          !ToLong(*value(2), -100000, 100000, y)) {
        return bad("two whole numbers X Y");
      }
      out.pos_x = static_cast<int>(x);
      out.pos_y = static_cast<int>(y);
      i += 2;
    } else if (name == L"--grace" || name == L"--bite-min-ms" || name == L"--bite-max-ms") {
      if (!value(1) || !ToLong(*value(1), 0, kMaxMs, n)) return bad("milliseconds, 0 or more");
      std::uint32_t& field = name == L"--grace"         ? out.rules.grace_ms
                             : name == L"--bite-min-ms" ? out.rules.bite_min_ms
                                                        : out.rules.bite_max_ms;
      field = static_cast<std::uint32_t>(n);
      ++i;
    } else if (name == L"--phase-min-ms" || name == L"--phase-max-ms") {
      // A phase of no length would never let time move on.
      if (!value(1) || !ToLong(*value(1), 1, kMaxMs, n)) return bad("milliseconds, 1 or more");
      (name == L"--phase-min-ms" ? out.rules.phase_min_ms : out.rules.phase_max_ms) =
          static_cast<std::uint32_t>(n);
      ++i;
    } else if (name == L"--first-phase") {
      const std::wstring* v = value(1);
      if (v && *v == L"random") {
        out.rules.first_phase = FirstPhase::kRandom;
      } else if (v && *v == L"resting") {
        out.rules.first_phase = FirstPhase::kResting;
      } else if (v && *v == L"fighting") {
        out.rules.first_phase = FirstPhase::kFighting;
      } else {
        return bad("random, resting or fighting");
      }
      ++i;
    } else {
      error = "pond: unknown option " + Narrow(name);
      return false;
    }
  }
  if (out.rules.bite_min_ms > out.rules.bite_max_ms) {
    error = "pond: --bite-min-ms is above --bite-max-ms";
    return false;
  }
  if (out.rules.phase_min_ms > out.rules.phase_max_ms) {
    error = "pond: --phase-min-ms is above --phase-max-ms";
    return false;
  }
  return true;
}

}  // namespace pond
