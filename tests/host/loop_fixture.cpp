/*
 * Runs the real fishing thread against a fake screen and virtual clock, then turns the fake
 * platform's call log into text that a test can compare. SetUp leaves the shared state idle,
 * StartFishing fills it in, and RunUntil has to finish before a trace is worth reading. The trace
 * readers match log entries by text prefix, so they depend on the exact wording the fake gives its
 * calls.
 */
#include "loop_fixture.h"

#include <cstdint>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fake_platform.h"
#include "fishing/thread_fishing.h"
#include "platform/window_messages.h"

void LoopFixture::SetUp() {
  fake::Reset();
  fake::SetTimeLimit(10 * 60 * 1000);
  fake::SetKeyMode(1);
  SetFishingOn(false);
  Write(TargetWnd, kGame);
  Write(GameWnd, kGame);
  GameOrigin.Store({0, 0});
  Write(FishingHeld, FishingHold::None);
  Write(FishingEnded, FishingEnd::None);
  Write(SkillButtonCovered, false);
  fake::SetForegroundWindow(kGame);
  Write(BarRunCap, game::kMaxBarRun);
  Write(HpBarColor, game::kHpBarColor);
  Write(EmptyTrackColor, kInvalidColor);
  HpBarPos.Store({-1, -1});
  WatchPoint.Store({0, 0});
  Write(WatchColor, Color{0});
  Write(SearchPause, std::int32_t{0});
  fake::SetBackground(kWater);
  ShowPanel(true);
}

void LoopFixture::StartFishing() {
  Write(SearchPause, kSearchPause);
  HpBarPos.Store(kBar);
  Write(WatchColor, kPanel);
  WatchPoint.Store(kWatch);
  Write(EmptyTrackColor, kTrack);
  SetFishingOn(true);
}

void LoopFixture::ShowPanel(bool shown) { fake::SetPixel(kWatch, shown ? kPanel : kWater); }

void LoopFixture::ShowBar(int length) {
  // Wipes the row first: ShowBar(50) after ShowBar(80) would otherwise leave 30 bar-coloured
  // pixels behind.
  fake::SetRow(kBar, 1200, kWater);
  fake::SetRow(kBar, length, game::kHpBarColor);
}

void LoopFixture::ShowBarOnTrack(int length, Color color) {
  // Painted back to front, each run over the last: window, track, then the filled part.
  fake::SetRow(kBar, 1200, kPanel);
  fake::SetRow(kBar, game::kMaxBarRun, kTrack);
  fake::SetRow(kBar, length, color);
}

void LoopFixture::RunUntil(std::int64_t stopAt, std::int64_t terminateAt) {
  auto* thread = new TFishing;
  // The thread object frees itself when its body ends, so nothing here deletes it.
  thread->FreeOnTerminate = true;
  if (terminateAt >= 0) fake::At(terminateAt, [thread] { thread->Terminate(); });
  fake::At(stopAt, [thread] {
    SetFishingOn(false);
    thread->Terminate();
  });
  thread->Start();
  fake::WaitForThreads();
}

std::vector<std::string> LoopFixture::Trace() {
  static const std::string kKeyDown = "PostWindowMessage(0x7, 0x100, 0x7";
  std::vector<std::string> trace;
  for (const fake::Call& c : fake::Log()) {
    if (c.what.compare(0, 6, "Sleep(") == 0) {
      // Cuts off "Sleep(" and the closing bracket, 7 characters in all: "Sleep(100)" gives "100".
      trace.push_back("sleep " + c.what.substr(6, c.what.size() - 7));
    } else if (c.what.compare(0, kKeyDown.size(), kKeyDown) == 0) {
      // The prefix stops after the 7 of the key code, so the next digit picks the key: 0x70 gives
      // F1, 0x73 gives F4.
      trace.push_back("F" + std::to_string(c.what[kKeyDown.size()] - '0' + 1));
    }
  }
  return trace;
}

std::vector<std::string> LoopFixture::TraceStart(std::size_t n) {
  std::vector<std::string> trace = Trace();
  if (trace.size() > n) trace.resize(n);
  return trace;
}

std::vector<std::string> LoopFixture::FightTrace(std::size_t n) {
  static const std::string kKeyDown = "PostWindowMessage(0x7, 0x100, 0x7";
  static const std::string kSample = "Sleep(100)";
  std::vector<std::string> trace;
  // Below zero means no sum is open, so flush adds no entry.
  long long samples = -1;  // the 100 ms pauses being added up
  bool measured = false;   // the bar measured since the last of them
  auto flush = [&] {
    if (samples >= 0) trace.push_back("sleep " + std::to_string(samples));
    samples = -1;
  };
  for (const fake::Call& c : fake::Log()) {
    const std::string& what = c.what;
    // A pause joins the sum only if a row was captured since the last one. Pause, capture, pause
    // gives "sleep 200"; two pauses with no capture between give "sleep 100" twice.
    if (what == kSample && samples >= 0 && measured) {
      samples += 100;
      measured = false;
    } else if (what == kSample) {
      flush();
      samples = 100;
      measured = false;
    } else if (what.compare(0, 6, "Sleep(") == 0) {
      flush();
      trace.push_back("sleep " + what.substr(6, what.size() - 7));
    } else if (what.compare(0, 16, "CaptureScreenRow") == 0) {
      measured = true;
    } else if (what.compare(0, 15, "ReadScreenPixel") == 0) {
      flush();
    } else if (what.compare(0, kKeyDown.size(), kKeyDown) == 0) {
      flush();
      trace.push_back("F" + std::to_string(what[kKeyDown.size()] - '0' + 1));
    }
  }
  // The log may end with a sum still open.
  flush();
  // Cut only after the summing, so n counts merged entries, not logged calls.
  if (trace.size() > n) trace.resize(n);
  return trace;
}

namespace {

bool ReadsTheScreen(const std::string& call) {
  return call.compare(0, 15, "ReadScreenPixel") == 0 ||
         call.compare(0, 16, "CaptureScreenRow") == 0;
}

}  // namespace

std::vector<std::string> LoopFixture::ScreenReadCalls(std::size_t n) {
  std::vector<std::string> reads;
  for (const fake::Call& c : fake::Log())
    if (reads.size() < n && ReadsTheScreen(c.what)) reads.push_back(c.what);
  return reads;
}

// With no pause in the log, this counts all its screen reads.
std::size_t LoopFixture::ReadsBeforeFirstPause() {
  std::size_t reads = 0;
  for (const fake::Call& c : fake::Log()) {
    if (c.what.compare(0, 6, "Sleep(") == 0) break;
    reads += ReadsTheScreen(c.what);
  }
  return reads;
}
