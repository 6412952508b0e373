// The real Trawlex.exe plays the pond for a while, driven from outside as a user
// drives it, while this program samples its handles, GDI and USER objects,
// private memory and CPU time every 30 s; then it idles after Stop. The samples
// and the pond's summary give the verdict (tools/endurance).
//   TRAWLEX_ENDURANCE_MINUTES  fishing time, default 3 (scripts/endurance.sh: 60)
//   TRAWLEX_ENDURANCE_IDLE_S   idle time after Stop, default 30
//   TRAWLEX_ENDURANCE_KEY_MODE key mode, default 1 (posted keys)
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "endurance_verdict.h"
#include "process_counters_win.h"
#include "support/pond_session.h"
#include "support/trawlex_program.h"
#include "support/wait_until.h"
#include "trawlex_driver.h"
#include "ui/status_texts.h"

namespace {

constexpr unsigned kIntervalMs = 30000;

int EnvNumber(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

struct Sampler {
  HANDLE process = nullptr;
  DWORD pid = 0;
  ULONGLONG start = GetTickCount64();
  std::vector<endurance::Sample> samples;

  Sampler(HANDLE p, DWORD id) : process(p), pid(id) {}

  bool Take(bool fishing) {
    endurance::Sample s;
    s.at_s = (GetTickCount64() - start) / 1000.0;
    s.fishing = fishing;
    if (!endurance::ReadProcessCounters(process, pid, s)) return false;
    std::printf("%s", endurance::FormatRow(s, samples.empty() ? nullptr : &samples.back()).c_str());
    samples.push_back(s);
    std::fflush(stdout);
    return true;
  }
};

// Waits ms while both programs run; false as soon as one of them has ended.
bool Stay(unsigned ms, const TrawlexProgram& trawlex, const PondSession& pond) {
  const ULONGLONG until = GetTickCount64() + ms;
  while (GetTickCount64() < until) {
    if (WaitForSingleObject(trawlex.process.process, 0) == WAIT_OBJECT_0) return false;
    if (WaitForSingleObject(pond.process.process, 0) == WAIT_OBJECT_0) return false;
    Sleep(static_cast<DWORD>(std::min<ULONGLONG>(500, until - GetTickCount64() + 1)));
  }
  return true;
}

TEST(Endurance, FishingLeavesCountsFlatAndIdleCostsNothing) {
  const int minutes = EnvNumber("TRAWLEX_ENDURANCE_MINUTES", 3);
  const int idleSeconds = EnvNumber("TRAWLEX_ENDURANCE_IDLE_S", 30);
  const int keyMode = EnvNumber("TRAWLEX_ENDURANCE_KEY_MODE", 1);
  std::printf(
      "Endurance (%s build): %d min fishing with key mode %d, then %d s idle, a sample every %u "
      "s\n",
      sizeof(void*) == 8 ? "x86_64" : "i686", minutes, keyMode, idleSeconds, kIntervalMs / 1000);
  std::printf("%s\n", endurance::CounterSources().c_str());

  // Trawlex is open before the fish bites, as a player has it. The pond ends by
  // itself a while after the run should have, so it cannot be left behind; a fish
  // is on the line, as when a player presses Start.
  TrawlexProgram trawlex;
  ASSERT_TRUE(trawlex.Start());
  PondSession pond;
  std::string error;
  const int pondSeconds = minutes * 60 + idleSeconds + 180;
  ASSERT_TRUE(pond.Start(L"--seed 5 --hooked --duration " + std::to_wstring(pondSeconds), error))
      << error;

  ASSERT_GE(ChooseGameWindow(trawlex.window, L"Lineage II"), 0);
  ChooseKeyMode(trawlex.window, keyMode);
  Sampler sampler(trawlex.process.process, trawlex.process.pid);
  std::printf("%s", endurance::FormatTableHeader().c_str());
  ASSERT_EQ(StartAndWait(trawlex.window, 60000), status_text::kFishing) << "fishing did not start";
  ASSERT_TRUE(sampler.Take(true));
  for (int i = 0; i < minutes * 2; ++i) {
    ASSERT_TRUE(Stay(kIntervalMs, trawlex, pond)) << "a program ended early:\n" << pond.Log();
    ASSERT_TRUE(sampler.Take(true));
  }

  PressStart(trawlex.window);  // now Stop
  ASSERT_TRUE(
      WaitFor([&] { return ButtonCaption(trawlex.window) == button_caption::kStart; }, 10000));
  // The pass under way ends within a few seconds: then no more keys arrive.
  int keys = KeyEvents(pond.Log());
  ULONGLONG quietSince = GetTickCount64();
  ASSERT_TRUE(WaitUntil(
      [&] {
        const int now = KeyEvents(pond.Log());
        if (now != keys) keys = now, quietSince = GetTickCount64();
        return GetTickCount64() - quietSince >= 3000;
      },
      20000))
      << "keys still arrive after Stop";
  ASSERT_TRUE(sampler.Take(false));
  for (int i = 0; i < idleSeconds * 1000 / static_cast<int>(kIntervalMs); ++i) {
    ASSERT_TRUE(Stay(kIntervalMs, trawlex, pond));
    ASSERT_TRUE(sampler.Take(false));
  }

  PostMessageW(pond.window, WM_CLOSE, 0, 0);
  PondSummary summary;
  pond.WaitForSummary(10000, summary);
  EXPECT_EQ(trawlex.Close(), 0);

  const endurance::Limits limits;
  const auto verdict = endurance::Judge(sampler.samples, summary, limits);
  std::printf("\n%s\n%s", endurance::FormatTable(sampler.samples).c_str(),
              endurance::FormatVerdict(verdict, limits).c_str());
  std::fflush(stdout);
  EXPECT_TRUE(verdict.passed());
}

}  // namespace
