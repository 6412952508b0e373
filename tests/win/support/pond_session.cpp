/*
 * Runs pond.exe and follows it through its log file. Start polls the log for the bar and watch
 * positions and then looks up the window; WaitForSummary polls it for the closing tally.
 * ArmFishingFor copies a session's window and points into the shared state, so Start must have
 * succeeded before it.
 */
#include "support/pond_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/shared_state.h"
#include "platform/game_window.h"
#include "platform/screen.h"
#include "platform/window_handle_win.h"
#include "support/wait_until.h"

namespace {

bool ParseReady(const std::string& log, Point& bar, Point& watch) {
  const auto at = log.find(" ready ");
  if (at == std::string::npos) return false;
  int bx, by, wx, wy;
  // Unless all four numbers are read, bar and watch stay untouched and the caller's next poll
  // tries again.
  if (std::sscanf(log.c_str() + at, " ready bar=%d,%d watch=%d,%d", &bx, &by, &wx, &wy) != 4)
    return false;
  bar = {bx, by};
  watch = {wx, wy};
  return true;
}

}  // namespace

bool PondSession::Start(const std::wstring& options, std::string& error) {
  logPath = TempFilePath(L"pond-log");
  const std::wstring exe = TestProgramDirectory() + L"pond.exe";
  if (!process.Start(exe, kGameNetwork + options + L" --log \"" + logPath + L"\"")) {
    error = "pond.exe did not start";
    return false;
  }
  if (!WaitUntil([&] { return ParseReady(Log(), bar, watch); }, 30000)) {
    error = "pond.exe reported no geometry; its log: " + Log();
    // The pond may still be running after a failure; the process member ends it when the session
    // goes out of scope.
    return false;
  }
  window = FindWindowW(L"TrawlexPond", nullptr);
  if (!window) error = "no pond window";
  return window != nullptr;
}

bool PondSession::WaitForSummary(unsigned timeoutMs, PondSummary& s) {
  std::string log;
  const bool ended = WaitUntil(
      [&] {
        // Kept outside the lambda, so the text parsed below is the one in which the summary was
        // found.
        log = Log();
        return log.find(" summary ") != std::string::npos;
      },
      timeoutMs);
  if (!ended) return false;
  s = endurance::ParsePondSummary(log);
  return s.found;
}

void ExpectWellPlayed(const PondSummary& summary, const std::string& log) {
  for (const std::string& failure : endurance::PondFailures(summary)) {
    ADD_FAILURE() << failure << "; " << endurance::FormatTally(summary) << "\n" << log;
  }
}

int CountIn(const std::string& log, const std::string& part, std::size_t from) {
  int n = 0;
  // Searching on from at + 1 also counts overlapping matches: "aa" occurs twice in "aaa".
  for (std::size_t at = log.find(part, from); at != std::string::npos; at = log.find(part, at + 1))
    ++n;
  return n;
}

int KeyEvents(const std::string& log) {
  int n = 0;
  for (std::size_t at = log.find('\n'); at != std::string::npos; at = log.find('\n', at + 1)) {
    // The event is the word after the line's first space, so "120 cast" counts. Without a further
    // space npos + 1 wraps to 0. The log's first line is not counted, as the search starts at its
    // newline.
    const std::size_t event = log.find(' ', at + 1) + 1;
    for (const char* kind : {"cast", "skill", "shot"}) {
      if (event != 0 && log.compare(event, std::strlen(kind), kind) == 0) ++n;
    }
  }
  return n;
}

void ArmFishingFor(const PondSession& pond, std::int32_t searchPause, Color barColor) {
  Write(TargetWnd, FromHwnd(pond.window));
  Write(GameWnd, FromHwnd(pond.window));
  Write(HpBarColor, barColor);
  Write(SearchPause, searchPause);
  HpBarPos.Store(pond.bar);
  Write(WatchColor, platform::ReadScreenPixel(pond.watch));
  WatchPoint.Store(pond.watch);
  // The points are the pond's as its window lies now.
  GameOrigin.Store(platform::ClientAreaOf(FromHwnd(pond.window)).origin);
  // Last, so that all the values above are in place when fishing turns on.
  SetFishingOn(true);
}
