// What reading the screen costs the program: the search for the fish HP bar, one
// fishing pass and a whole Start, in time and in reads of the screen. On Windows 8
// and later every read waits for a frame of the compositor, so the count of reads
// is what matters there; run-bench.sh runs this once at Wine's own price and once
// with every read made to cost 16 ms. Prints figures; a search that lands on the
// wrong pixel ends it with exit code 1.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/game_contract.h"
#include "core/screen_image.h"
#include "core/shared_state.h"
#include "fishing/bar_run.h"
#include "fishing/hp_bar_search.h"
#include "platform/screen.h"
#include "platform/screen_capture.h"
#include "platform/timing.h"
#include "support/recording_window.h"
#include "support/wait_until.h"
#include "ui/application_window.h"
#include "ui/main_window.h"
#include "ui/off_screen_wait.h"
#include "ui/status_texts.h"
#include "ui/window_globals.h"

namespace {

double NowMs() {
  static const double perMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / perMs;
}

struct Figure {
  double ms = 0;            // median time
  std::uint64_t reads = 0;  // reads of the screen, one run
};

// Median time of fn over runs runs, after one run to warm up that also counts
// its reads of the screen.
Figure Measure(const std::function<void()>& fn, int runs) {
  Figure f;
  const std::uint64_t before = platform::ScreenReadCount();
  fn();
  f.reads = platform::ScreenReadCount() - before;
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double start = NowMs();
    fn();
    times.push_back(NowMs() - start);
  }
  std::sort(times.begin(), times.end());
  f.ms = times.empty() ? 0 : times[times.size() / 2];
  return f;
}

bool Check(const char* what, const HpBarSearchResult& r, bool found, Point expected) {
  if (r.found == found && (!found || r.pos == expected)) return true;
  std::printf("ERROR: %s: expected %s (%d, %d), the search gave %s (%d, %d)\n", what,
              found ? "the bar at" : "no bar", expected.x, expected.y, r.found ? "found" : "none",
              r.pos.x, r.pos.y);
  return false;
}

std::uint64_t referenceReads = 0;

// A pixel read as the program read it before a run was one copy: the screen's
// context obtained, one pixel read, the context released.
COLORREF OnePixel(int x, int y) {
  ++referenceReads;
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return c;
}

// A run read pixel by pixel, the left end again before each pixel: the reference.
int PixelByPixelRun(Point bar, Color color) {
  int n = 0;
  while (OnePixel(bar.x, bar.y) == color) {
    if (OnePixel(bar.x + n, bar.y) != color) return n;
    if (++n == game::kMaxBarRun) return n;
  }
  return -1;
}

void Row(const char* what, const Figure& f) {
  std::printf("  %-46s %10.2f ms  %5llu reads\n", what, f.ms,
              static_cast<unsigned long long>(f.reads));
}

std::wstring StatusText(HWND bar) {
  wchar_t text[128] = {};
  SendMessageW(bar, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
  return text;
}

}  // namespace

int main() {
  const char* priceText = std::getenv("TRAWLEX_SCREEN_READ_MS");
  const int price = priceText && std::getenv("LD_PRELOAD") ? std::atoi(priceText) : 0;
  // Fewer runs where each read costs a frame: the figures are steady there.
  const int runs = price > 0 ? 5 : 15;
  const ScreenRect screen = platform::VirtualScreenRect();
  std::printf("Screen reads benchmark: virtual screen %dx%d at (%d, %d); ", screen.width,
              screen.height, screen.left, screen.top);
  if (price > 0)
    std::printf("every read of the screen made to cost %d ms; median of %d runs\n", price, runs);
  else
    std::printf("reads at Wine's own price; median of %d runs\n", runs);
  bool ok = true;

  // ---- the search ----
  const Figure freshCopy = Measure(
      [&] {
        ScreenImage fresh;
        platform::CaptureScreen(screen, fresh, kCheapReadPixels);
      },
      runs);
  const Figure oneRead = Measure(
      [&] {
        ScreenImage fresh;
        platform::CaptureScreen(screen, fresh);
      },
      runs);
  HpBarSearchResult r;
  const Figure noBar = Measure([&] { r = FindHpBar(game::kHpBarColor); }, runs);
  ok = Check("no bar", r, false, {}) && ok;

  const Point nearRight{screen.left + screen.width - 250, screen.top + screen.height / 2};
  const Point nearLeft{screen.left + 20, screen.top + screen.height / 2};
  Figure search[2];
  int i = 0;
  for (const Point end : {nearRight, nearLeft}) {
    RecordingWindow bar;
    bar.Open(L"bar", RECT{end.x, end.y, end.x + 211, end.y + 8}, game::kHpBarColor);
    if (!WaitUntil([&] { return platform::ReadScreenPixel(end) == game::kHpBarColor; }, 10000)) {
      std::printf("ERROR: the painted bar at (%d, %d) did not show\n", end.x, end.y);
      return 1;
    }
    search[i] = Measure([&] { r = FindHpBar(game::kHpBarColor); }, runs);
    ok = Check(i == 0 ? "near the right edge" : "near the left edge", r, true, end) && ok;
    ++i;
  }

  std::printf("\nSearch for the fish HP bar\n");
  Row("copy of the whole screen, fresh memory", freshCopy);
  Row("the same in one read", oneRead);
  Row("search, bar near the right edge", search[0]);
  Row("search, bar near the left edge", search[1]);
  Row("search, no bar on the screen", noBar);
  std::printf("  search near the right edge / copy into fresh memory: %.2fx%s\n",
              search[0].ms / freshCopy.ms, price > 0 ? "" : " (goal: at most 1.5x)");

  // ---- one fishing pass: the watch pixel, the bar test, two runs ----
  const Point bar{screen.left + screen.width / 2 - 100, screen.top + screen.height / 2};
  RecordingWindow barWindow;
  barWindow.Open(L"bar", RECT{bar.x, bar.y, bar.x + 150, bar.y + 8}, game::kHpBarColor);
  WaitUntil([&] { return platform::ReadScreenPixel(bar) == game::kHpBarColor; }, 10000);
  const Point watch = game::WatchPointFor(bar, false);
  HpBarPos.Store(bar);
  Write(HpBarColor, game::kHpBarColor);
  Write(WatchColor, platform::ReadScreenPixel(watch));
  WatchPoint.Store(watch);
  int lengths[2] = {};
  const Figure pass = Measure(
      [&] {
        platform::ReadScreenPixel(WatchPoint.Load());
        IsBarColor(platform::ReadScreenPixel(HpBarPos.Load()));
        lengths[0] = MeasureBarRun(HpBarPos.Load()).value_or(-1);
        lengths[1] = MeasureBarRun(HpBarPos.Load()).value_or(-1);
      },
      runs);
  // The reference costs a pass 846 reads: at a compositor's price it is taken once.
  referenceReads = 0;
  Figure pixelByPixel = Measure(
      [&] {
        OnePixel(watch.x, watch.y);
        OnePixel(bar.x, bar.y);
        lengths[0] = PixelByPixelRun(bar, game::kHpBarColor);
        PixelByPixelRun(bar, game::kHpBarColor);
      },
      price > 0 ? 1 : runs);
  pixelByPixel.reads = referenceReads / (price > 0 ? 2 : runs + 1);
  if (lengths[0] != 150 || lengths[1] != 150) {
    std::printf("ERROR: the bar measured %d and %d, not 150\n", lengths[0], lengths[1]);
    ok = false;
  }
  std::printf("\nOne fishing pass that measures the bar twice (its reads, no pause or key)\n");
  Row("as the program reads it, a copy a run", pass);
  Row("pixel by pixel (reference)", pixelByPixel);
  std::printf("  pixel by pixel / as the program reads it: %.1fx\n", pixelByPixel.ms / pass.ms);
  barWindow.Close();

  // ---- a whole Start, with the main window in this process ----
  const Point startBar{screen.left + screen.width - 300, screen.top + screen.height / 2};
  RecordingWindow game;
  game.Open(L"bar", RECT{startBar.x, startBar.y, startBar.x + 211, startBar.y + 8},
            game::kHpBarColor);
  WaitUntil([&] { return platform::ReadScreenPixel(startBar) == game::kHpBarColor; }, 10000);
  CreateApplicationWindow(L"Trawlex v.1.0");
  MainWindow = TTrawlex::Create(ApplicationWindow);
  Write(TargetWnd, static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(game.hwnd)));
  WaitUntil([] { return false; }, 500);  // shown and painted
  std::printf("\nA whole Start, from the press to \"Ловля\" (bar at (%d, %d))\n", startBar.x,
              startBar.y);
  for (int n = 0; n < 3; ++n) {
    const std::uint64_t before = platform::ScreenReadCount();
    const double start = NowMs();
    SendMessageW(MainWindow->BStart, BM_CLICK, 0, 0);
    const double whole = NowMs() - start;
    const bool fishing = StatusText(MainWindow->SB) == status_text::kFishing;
    const std::uint64_t reads = platform::ScreenReadCount() - before;
    SendMessageW(MainWindow->BStart, BM_CLICK, 0, 0);  // Stop
    WaitUntil([] { return false; }, 300);
    // The same steps one by one, each timed.
    const ScreenImage shown = ScreenUnder(MainWindow->Handle);
    double t = NowMs();
    MinimizeApplication();
    const double minimise = NowMs() - t;
    t = NowMs();
    WaitUntilOffScreen(MainWindow->Handle, shown, 2000);
    const double wait = NowMs() - t;
    t = NowMs();
    r = FindHpBar(game::kHpBarColor);
    const double found = NowMs() - t;
    t = NowMs();
    platform::ReadScreenPixel(game::WatchPointFor(r.pos, false));
    RestoreApplication();
    const double rest = NowMs() - t;
    WaitUntil([] { return false; }, 300);
    std::printf(
        "  Start %d: %7.1f ms, %3llu reads, %s; its steps one by one: minimise %.1f, "
        "wait %.1f, search %.1f, watch pixel and restore %.1f ms\n",
        n + 1, whole, static_cast<unsigned long long>(reads), fishing ? "fishing" : "NOT FISHING",
        minimise, wait, found, rest);
    ok = fishing && ok;
  }
  return ok ? 0 : 1;
}
