/*
 * Stands in for the operating system in host tests: a scripted screen, clock, set of windows and
 * keyboard, all kept in one State. Tests arrange it through the fake functions; the code under
 * test calls the platform functions, which answer from it and mostly leave a line in the log. The
 * clock moves forward only in Sleep and in screen reads that have a price, and scheduled events
 * run there, on the calling thread. One recursive mutex guards State, while real threads are
 * listed apart under their own mutex.
 */
#include "fake_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "core/live_settings.h"
#include "platform/direct_post.h"
#include "platform/game_window.h"
#include "platform/game_window_dpi.h"
#include "platform/process.h"
#include "platform/process_integrity.h"
#include "platform/screen.h"
#include "platform/screen_capture.h"
#include "platform/synthetic_input.h"
#include "platform/thread.h"
#include "platform/timing.h"
#include "platform/window_messages.h"

namespace {

struct TimedEvent {
  std::int64_t at;
  std::function<void()> fn;
};

struct ReadEvent {
  std::uint64_t reads;
  std::function<void()> fn;
};

// The initial values are what a test sees after Reset, so a new field needs its default here.
struct State {
  std::int64_t now = 0;
  // 24 hours in milliseconds of fake time; Sleep aborts the run beyond it.
  std::int64_t limit = 24LL * 3600 * 1000;
  int realSleepMicros = 0;
  bool windowsTimer = false;
  int lateMs = 0;
  // Must not be zero: xorshift would then yield zero for ever.
  std::uint64_t lateRandom = 1;
  std::vector<fake::Call> log;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 1920;
  std::int32_t height = 1080;
  Color background = 0;
  // Holds only the pixels set one by one; any other point on the screen shows background.
  std::map<std::pair<std::int32_t, std::int32_t>, Color> pixels;
  std::uint64_t reads = 0;
  std::int64_t readCostMs = 0;
  // Events due at the same time run in the order they were added, as a multimap keeps equal keys
  // in insertion order.
  std::multimap<std::int64_t, std::function<void()>> timed;
  std::multimap<std::uint64_t, std::function<void()>> afterReads;
  std::function<void(WindowHandle, std::uint32_t, std::uint32_t, std::uint32_t)> onPost;
  bool oldClientMode = false;
  int keyMode = -1;
  std::map<GameKey, ClickPointText> clickPoints;
  std::map<std::uint16_t, std::uint32_t> oemKeyScan;
  std::map<std::uint32_t, std::uint32_t> scanCodes;
  std::optional<std::wstring> programDirectory = L"C:\\Trawlex\\";
  platform::SystemInfo systemInfo{{10, 0, 19045}, {10, 0, 19045}, true, true};
  std::vector<TopLevelWindow> topLevelWindows;
  WindowHandle foreground = 0;
  std::set<WindowHandle> closedWindows;
  std::map<WindowHandle, platform::ClientArea> clientAreas;
  std::map<std::pair<std::int32_t, std::int32_t>, WindowHandle> windowsAt;
  std::set<WindowHandle> ownWindows;
  GameWindowDpi gameWindowDpi{96, 96, false, 96};
  std::map<WindowHandle, std::uint32_t> messageErrors;
  std::map<WindowHandle, std::optional<std::uint32_t>> integrityLevels;
  std::optional<std::uint32_t> ownIntegrityLevel;
};

// Recursive because events and the post hook run with it held and may call the functions here
// again on the same thread.
std::recursive_mutex mutex;
State state;
// Kept apart from the state's mutex, so starting or collecting threads does not hold up those
// using State.
std::mutex threadsMutex;
std::vector<std::thread> threads;

using Lock = std::lock_guard<std::recursive_mutex>;

// The caller must hold the lock. A call is stamped with the time before its own cost or sleep is
// added.
void Record(const std::string& what) { state.log.push_back({state.now, what}); }

bool OnScreen(std::int32_t x, std::int32_t y) {
  // The right and bottom edges are outside: with left 0 and width 1920, x runs from 0 to 1919.
  return x >= state.left && y >= state.top && x - state.left < state.width &&
         y - state.top < state.height;
}

// What the scripted screen shows at (x, y).
Color PixelAt(std::int32_t x, std::int32_t y) {
  if (!OnScreen(x, y)) return kInvalidColor;
  auto it = state.pixels.find({x, y});
  return it == state.pixels.end() ? state.background : it->second;
}

// Upper-case digits without padding, so 513 is logged as 0x201. Tests that compare log lines
// depend on this form.
std::string Hex(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", static_cast<unsigned>(v));
  return buf;
}

std::string Narrow(const std::wstring& w) {
  std::string s;
  // Each wchar_t beyond ASCII becomes one question mark, so the length is kept but different texts
  // can look alike.
  for (wchar_t c : w) s += c < 0x80 ? static_cast<char>(c) : '?';
  return s;
}

std::string MessageCall(const char* name, WindowHandle w, std::uint32_t m, std::uint32_t wp,
                        std::uint32_t lp) {
  return std::string(name) + "(" + Hex(w) + ", " + Hex(m) + ", " + Hex(wp) + ", " + Hex(lp) + ")";
}

// Runs events in order; each is taken out first, so it may schedule others.
// The first of the timer's ticks, k x 15.625 ms = k x 125 / 8 ms, at or after t,
// to the whole millisecond after it.
std::int64_t NextTimerTick(std::int64_t t) {
  // Both divisions round up. For t = 20, k is 284 / 125 = 2, and tick 2 at 31.25 ms gives 32. For
  // t = 32 that tick has passed, so the answer is 47.
  const std::int64_t k = (t * 8 + 124) / 125;
  return (k * 125 + 7) / 8;
}

// Turns the time a sleep is due into the time it ends: first up to a timer tick, if asked for,
// then late by a pseudo-random amount. With ticks and no lateness, Sleep(10) at time 0 ends at 16.
std::int64_t WakeUpAt(std::int64_t due) {
  if (due == state.now) return due;  // Sleep(0) only yields
  std::int64_t at = state.windowsTimer ? NextTimerTick(due) : due;
  if (state.lateMs > 0) {
    // xorshift64: the same wake-ups for the same seed.
    std::uint64_t& x = state.lateRandom;
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    // The remainder covers 0 to lateMs inclusive: a lateMs of 3 adds 0, 1, 2 or 3.
    at += static_cast<std::int64_t>(x % static_cast<std::uint64_t>(state.lateMs + 1));
  }
  return at;
}

// Runs the events due by target, earliest first, including those that an event adds on the way.
// The clock steps to each event's time but not back for an overdue one. It stops at the last
// event, so the caller moves it on to target.
void RunTimedUpTo(std::int64_t target) {
  while (!state.timed.empty() && state.timed.begin()->first <= target) {
    auto it = state.timed.begin();
    if (it->first > state.now) state.now = it->first;
    // Moved out and erased before the call, since the event may change the map itself.
    auto fn = std::move(it->second);
    state.timed.erase(it);
    fn();
  }
}

// Every read of the screen: counted, charged its price on the clock (what falls
// due meanwhile happens), and followed by the events waiting for that count.
void CountScreenRead() {
  // Raised before any event runs, so an event that asks for the count sees this read included.
  ++state.reads;
  const std::int64_t done = state.now + state.readCostMs;
  RunTimedUpTo(done);
  // An event may itself have moved the clock past done; the max keeps it from going back. With a
  // cost of 5 at time 100, an event due at 103 runs at 103 and the read ends at 105.
  state.now = std::max(state.now, done);
  // The comparison also catches counts already passed: an event added for an earlier count runs at
  // the next read.
  while (!state.afterReads.empty() && state.afterReads.begin()->first <= state.reads) {
    auto fn = std::move(state.afterReads.begin()->second);
    state.afterReads.erase(state.afterReads.begin());
    fn();
  }
}

}  // namespace

namespace fake {

// Drops pending events and the log too. Threads are not part of State and keep running, so collect
// them with WaitForThreads first.
void Reset() {
  Lock lock(mutex);
  state = State{};
}

std::int64_t Now() {
  Lock lock(mutex);
  return state.now;
}

std::vector<Call> Log() {
  // Returns a copy, so the caller can walk through it while other threads go on recording.
  Lock lock(mutex);
  return state.log;
}

void ClearLog() {
  Lock lock(mutex);
  state.log.clear();
}

// Keeps the order of the calls and drops their times. A prefix ending in the bracket, such as
// "Sleep(", picks out one function; an empty one matches every line.
std::vector<std::string> Calls(const std::string& prefix) {
  Lock lock(mutex);
  std::vector<std::string> out;
  for (const Call& c : state.log)
    if (c.what.compare(0, prefix.size(), prefix) == 0) out.push_back(c.what);
  return out;
}

void SetScreenSize(std::int32_t width, std::int32_t height) {
  Lock lock(mutex);
  state.width = width;
  state.height = height;
}

// May be negative, as for a monitor left of the main one. Pixels already set keep their absolute
// coordinates.
void SetScreenOrigin(std::int32_t left, std::int32_t top) {
  Lock lock(mutex);
  state.left = left;
  state.top = top;
}

void SetBackground(Color c) {
  Lock lock(mutex);
  state.background = c;
}

// A pixel off the screen is stored as well, but reads as kInvalidColor until the screen is set to
// cover it.
void SetPixel(Point p, Color c) {
  Lock lock(mutex);
  state.pixels[{p.x, p.y}] = c;
}

void SetRow(Point p, int length, Color c) {
  Lock lock(mutex);
  for (int i = 0; i < length; ++i) state.pixels[{p.x + i, p.y}] = c;
}

std::uint64_t ScreenReads() {
  Lock lock(mutex);
  return state.reads;
}

void SetScreenReadCost(std::int64_t ms) {
  Lock lock(mutex);
  state.readCostMs = ms;
}

// The time is a point on the fake clock, not a delay. One already past runs at the next sleep or
// screen read.
void At(std::int64_t at, std::function<void()> fn) {
  Lock lock(mutex);
  state.timed.emplace(at, std::move(fn));
}

// Counts from the last Reset, not from this call. A captured row is one read, however long it is.
void AfterReads(std::uint64_t reads, std::function<void()> fn) {
  Lock lock(mutex);
  state.afterReads.emplace(reads, std::move(fn));
}

void OnPostedMessage(
    std::function<void(WindowHandle, std::uint32_t, std::uint32_t, std::uint32_t)> fn) {
  Lock lock(mutex);
  state.onPost = std::move(fn);
}

void SetTimeLimit(std::int64_t ms) {
  Lock lock(mutex);
  state.limit = ms;
}

void SetSleepWakeUps(bool windowsTimer, int lateMs, std::uint64_t seed) {
  Lock lock(mutex);
  state.windowsTimer = windowsTimer;
  state.lateMs = std::max(0, lateMs);
  // Setting the lowest bit keeps the seed from being zero; as a result, seeds 6 and 7 give the
  // same wake-ups.
  state.lateRandom = seed | 1;
}

void SetRealSleepMicros(int us) {
  Lock lock(mutex);
  state.realSleepMicros = us;
}

void SetOldClientMode(bool on) {
  Lock lock(mutex);
  state.oldClientMode = on;
}

void SetKeyMode(int mode) {
  Lock lock(mutex);
  state.keyMode = mode;
}

void SetClickPoint(GameKey key, std::wstring x, std::wstring y) {
  Lock lock(mutex);
  state.clickPoints[key] = {std::move(x), std::move(y)};
}

void SetOemKeyScan(std::uint16_t character, std::uint32_t result) {
  Lock lock(mutex);
  state.oemKeyScan[character] = result;
}

void SetVirtualKeyScanCode(std::uint32_t virtualKey, std::uint32_t scanCode) {
  Lock lock(mutex);
  state.scanCodes[virtualKey] = scanCode;
}

void SetProgramDirectory(std::optional<std::wstring> dir) {
  Lock lock(mutex);
  state.programDirectory = std::move(dir);
}

void SetSystemInfo(platform::SystemInfo info) {
  Lock lock(mutex);
  state.systemInfo = info;
}

void SetTopLevelWindows(std::vector<TopLevelWindow> windows) {
  Lock lock(mutex);
  state.topLevelWindows = std::move(windows);
}

void SetForegroundWindow(WindowHandle window) {
  Lock lock(mutex);
  state.foreground = window;
}

// Only WindowExists takes note of this; the window can still be the foreground one and receive
// messages. Reset is the way to bring it back.
void CloseWindow(WindowHandle window) {
  Lock lock(mutex);
  state.closedWindows.insert(window);
}

void SetClientArea(WindowHandle window, platform::ClientArea area) {
  Lock lock(mutex);
  state.clientAreas[window] = area;
}

void SetWindowAt(Point p, WindowHandle window) {
  Lock lock(mutex);
  state.windowsAt[{p.x, p.y}] = window;
}

void SetOwnWindow(WindowHandle window) {
  Lock lock(mutex);
  state.ownWindows.insert(window);
}

// Error 0 stands for success, the same as a window with no entry.
void SetMessageError(WindowHandle window, std::uint32_t error) {
  Lock lock(mutex);
  state.messageErrors[window] = error;
}

void SetIntegrityLevel(WindowHandle window, std::optional<std::uint32_t> level) {
  Lock lock(mutex);
  state.integrityLevels[window] = level;
}

void SetOwnIntegrityLevel(std::optional<std::uint32_t> level) {
  Lock lock(mutex);
  state.ownIntegrityLevel = level;
}

void SetGameWindowDpi(GameWindowDpi dpi) {
  Lock lock(mutex);
  state.gameWindowDpi = dpi;
}

// The caller must not hold the state's lock, as the threads need it to finish.
void WaitForThreads() {
  std::vector<std::thread> running;
  {
    std::lock_guard<std::mutex> lock(threadsMutex);
    // Taken out under the lock but joined without it, so a running thread can still start another.
    // That one lands in the emptied list and waits for the next call.
    running.swap(threads);
  }
  for (std::thread& t : running) t.join();
}

}  // namespace fake

// ---- live settings of the window ----

bool OldClientMode() {
  Lock lock(mutex);
  Record("OldClientMode()");
  return state.oldClientMode;
}

int KeyMode() {
  Lock lock(mutex);
  Record("KeyMode()");
  return state.keyMode;
}

ClickPointText ClickPoint(GameKey key) {
  Lock lock(mutex);
  Record("ClickPoint(" + Hex(key) + ")");
  auto it = state.clickPoints.find(key);
  // A key without a scripted point reads as the text "0" for both coordinates.
  return it == state.clickPoints.end() ? ClickPointText{L"0", L"0"} : it->second;
}

// ---- platform ----

namespace platform {

Color ReadScreenPixel(Point p) {
  Lock lock(mutex);
  Record("ReadScreenPixel(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
  // Taken before the read is counted, so an event this read sets off shows from the next read on.
  const Color c = PixelAt(p.x, p.y);
  CountScreenRead();
  return c;
}

// The buffer needs room for count colours. The whole row is one read, so no event can change it
// halfway.
void CaptureScreenRow(Point left, std::int32_t count, Color* out) {
  Lock lock(mutex);
  Record("CaptureScreenRow(" + std::to_string(left.x) + ", " + std::to_string(left.y) + ", " +
         std::to_string(count) + ")");
  for (std::int32_t i = 0; i < count; ++i) out[i] = PixelAt(left.x + i, left.y);
  CountScreenRead();
}

ScreenRect VirtualScreenRect() {
  Lock lock(mutex);
  Record("VirtualScreenRect()");
  return {state.left, state.top, state.width, state.height};
}

// Leaves no line in the log and does not count as a read itself.
std::uint64_t ScreenReadCount() {
  Lock lock(mutex);
  return state.reads;
}

bool ShownOnAMonitor(Point p) {
  Lock lock(mutex);
  Record("ShownOnAMonitor(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
  return OnScreen(p.x, p.y);
}

void CaptureScreen(ScreenRect rect, ScreenImage& image, std::int32_t readPixels) {
  Lock lock(mutex);
  Record("CaptureScreen(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
         std::to_string(rect.width) + ", " + std::to_string(rect.height) + ")");
  image.rect = rect;
  image.pixels.clear();
  // The background first, then the few set pixels: a whole screen stays quick.
  for (std::int32_t y = rect.top; y < rect.top + rect.height; ++y)
    for (std::int32_t x = rect.left; x < rect.left + rect.width; ++x)
      image.pixels.push_back(OnScreen(x, y) ? state.background : kInvalidColor);
  // Pixels are stored row by row from the top left: in a rect 100 wide, the point 3 right and 2
  // down is at index 203.
  for (const auto& [at, color] : state.pixels) {
    const auto [x, y] = at;
    if (OnScreen(x, y) && x >= rect.left && y >= rect.top && x - rect.left < rect.width &&
        y - rect.top < rect.height)
      image.pixels[static_cast<std::size_t>(y - rect.top) * rect.width + (x - rect.left)] = color;
  }
  // Whole rows a read, as many as readPixels allows, at least one.
  const std::int64_t rowsPerRead =
      std::max<std::int64_t>(1, std::max(readPixels, 1) / std::max(rect.width, 1));
  // A 1920 x 1080 rect with readPixels 19200 takes 10 rows a read, so 108 reads. The image is
  // complete by now, so events run here do not alter it. An empty rect still counts as one read.
  for (std::int64_t y = 0; y < std::max(rect.height, 1); y += rowsPerRead) CountScreenRead();
}

std::vector<TopLevelWindow> TopLevelWindows(WindowHandle start) {
  Lock lock(mutex);
  Record("TopLevelWindows(" + Hex(start) + ")");
  // The start window is only logged; it does not affect the list.
  return state.topLevelWindows;
}

bool WindowExists(WindowHandle window) {
  Lock lock(mutex);
  Record("WindowExists(" + Hex(window) + ")");
  // Any handle but 0 exists until closed, even one that no test has set up.
  return window != 0 && state.closedWindows.count(window) == 0;
}

WindowHandle ForegroundWindow() {
  Lock lock(mutex);
  Record("ForegroundWindow()");
  return state.foreground;
}

ClientArea ClientAreaOf(WindowHandle window) {
  Lock lock(mutex);
  Record("ClientAreaOf(" + Hex(window) + ")");
  auto it = state.clientAreas.find(window);
  if (it != state.clientAreas.end()) return it->second;
  // Unset: where it always was, and so large that it holds any point.
  constexpr std::int32_t kFar = 1 << 30;
  return {false, {0, 0}, {-kFar, -kFar}, {kFar, kFar}};
}

WindowHandle TopLevelWindowAt(Point p) {
  Lock lock(mutex);
  Record("TopLevelWindowAt(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
  auto it = state.windowsAt.find({p.x, p.y});
  // A point without its own entry belongs to the foreground window, so by default nothing covers
  // the game.
  return it != state.windowsAt.end() ? it->second : state.foreground;
}

bool IsOwnWindow(WindowHandle window) {
  Lock lock(mutex);
  Record("IsOwnWindow(" + Hex(window) + ")");
  return state.ownWindows.count(window) != 0;
}

GameWindowDpi ReadGameWindowDpi(WindowHandle window, Point p) {
  Lock lock(mutex);
  Record("ReadGameWindowDpi(" + Hex(window) + ", " + std::to_string(p.x) + ", " +
         std::to_string(p.y) + ")");
  return state.gameWindowDpi;
}

std::int64_t MonotonicMs() {
  Lock lock(mutex);
  return state.now;
}

// Events due during the sleep run before the clock reaches its end, so they see their own times.
void Sleep(std::uint32_t ms) {
  int realMicros;
  {
    Lock lock(mutex);
    Record("Sleep(" + std::to_string(ms) + ")");
    const std::int64_t target = WakeUpAt(state.now + ms);
    RunTimedUpTo(target);
    state.now = target;
    // Ends a loop that would otherwise spin on fake time for ever. Reaching the limit exactly is
    // still allowed.
    if (state.now > state.limit) {
      std::fprintf(stderr, "fake clock passed its limit of %lld ms: the loop never ended\n",
                   static_cast<long long>(state.limit));
      std::abort();
    }
    realMicros = state.realSleepMicros;
  }
  // Real time passes only after the lock is released, so other threads can work meanwhile.
  if (realMicros > 0) std::this_thread::sleep_for(std::chrono::microseconds(realMicros));
}

std::uint32_t SendWindowMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                std::uint32_t lParam) {
  Lock lock(mutex);
  Record(MessageCall("SendWindowMessage", window, message, wParam, lParam));
  auto it = state.messageErrors.find(window);
  // Returns the scripted error, or 0 for success. The post hook is not called for sent messages.
  return it == state.messageErrors.end() ? 0 : it->second;
}

std::uint32_t PostWindowMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                std::uint32_t lParam) {
  Lock lock(mutex);
  Record(MessageCall("PostWindowMessage", window, message, wParam, lParam));
  auto it = state.messageErrors.find(window);
  // A failed post is logged but does not reach the hook, as the window never got the message.
  if (it != state.messageErrors.end() && it->second != 0) return it->second;
  // Runs before the post returns and with the lock held, so the hook can change the screen that
  // the caller reads next.
  if (state.onPost) state.onPost(window, message, wParam, lParam);
  return 0;
}

std::optional<IntegrityLevel> WindowProcessIntegrity(WindowHandle window) {
  Lock lock(mutex);
  Record("WindowProcessIntegrity(" + Hex(window) + ")");
  auto it = state.integrityLevels.find(window);
  // A window with no entry and one set to nullopt give the same answer.
  return it == state.integrityLevels.end() ? std::nullopt : it->second;
}

std::optional<IntegrityLevel> OwnIntegrity() {
  Lock lock(mutex);
  Record("OwnIntegrity()");
  return state.ownIntegrityLevel;
}

SystemInfo QuerySystemInfo() {
  Lock lock(mutex);
  Record("QuerySystemInfo()");
  return state.systemInfo;
}

// Always succeeds: scripted message errors and the post hook apply to PostWindowMessage, not to
// this.
std::uint32_t DirectPostMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                std::uint32_t lParam) {
  Lock lock(mutex);
  Record(MessageCall("DirectPostMessage", window, message, wParam, lParam));
  return 0;
}

void KeybdEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) {
  Lock lock(mutex);
  Record("KeybdEvent(" + Hex(virtualKey) + ", " + Hex(scanCode) + ", " + Hex(flags) + ")");
}

// Nothing ends the program under the tests.
void BeginKeyHold() {}
void EndKeyHold() {}
void FinishKeyHolds(unsigned) {}

void MouseEvent(std::uint32_t flags) {
  Lock lock(mutex);
  Record("MouseEvent(" + Hex(flags) + ")");
}

// Only logged: no cursor position is kept.
void SetCursorPos(std::int32_t x, std::int32_t y) {
  Lock lock(mutex);
  Record("SetCursorPos(" + std::to_string(x) + ", " + std::to_string(y) + ")");
}

// Logged as one call, not as a cursor move and button events, so tests must look for ClickAt
// itself.
void ClickAt(std::int32_t x, std::int32_t y) {
  Lock lock(mutex);
  Record("ClickAt(" + std::to_string(x) + ", " + std::to_string(y) + ")");
}

std::uint32_t OemKeyScan(std::uint16_t character) {
  Lock lock(mutex);
  Record("OemKeyScan(" + Hex(character) + ")");
  auto it = state.oemKeyScan.find(character);
  // An unscripted character gives 0, as an unscripted key does in VirtualKeyToScanCode.
  return it == state.oemKeyScan.end() ? 0 : it->second;
}

std::uint32_t VirtualKeyToScanCode(std::uint32_t virtualKey) {
  Lock lock(mutex);
  Record("VirtualKeyToScanCode(" + Hex(virtualKey) + ")");
  auto it = state.scanCodes.find(virtualKey);
  return it == state.scanCodes.end() ? 0 : it->second;
}

std::optional<std::wstring> ProgramDirectory() {
  Lock lock(mutex);
  return state.programDirectory;
}

void StartHiddenProcess(const std::wstring& exePath, const std::wstring& commandLine) {
  Lock lock(mutex);
  // Nothing is started; non-ASCII letters of the path and command line show as question marks.
  Record("StartHiddenProcess(" + Narrow(exePath) + ", " + Narrow(commandLine) + ")");
}

}  // namespace platform

// ---- the thread base ----

struct ThreadAccess {
  // Static, so std::thread can run it with nothing but the object's pointer.
  static void Entry(TThread* self) { TThread::Run(self); }
};

TThread::TThread() = default;

// Does not wait for the thread, which still uses the object. Call WaitForThreads before destroying
// it.
TThread::~TThread() = default;

// Starts a real thread, which may be running before this returns. The list owns it until
// WaitForThreads joins it.
void TThread::Start() {
  std::lock_guard<std::mutex> lock(threadsMutex);
  threads.emplace_back(&ThreadAccess::Entry, this);
}
