// What reading the screen costs the program: the search for the fish HP bar, one
// sample of a fight and a whole Start, in time and in reads of the screen. On Windows 8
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
#include "fishing/game_view.h"
#include "fishing/hp_bar_search.h"
#include "platform/game_window.h"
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

  // ---- one sample of a fight: the view checked, the bar's row copied ----
  // A game window with the fishing window in it: all of it bar-coloured, so the
  // bar reads the whole cap and the watch point lies on the game.
  const Point bar{screen.left + screen.width / 2 - 100, screen.top + screen.height / 2};
  RecordingWindow gameWindow;
  gameWindow.Open(L"bar", RECT{bar.x - 10, bar.y - 260, bar.x + 230, bar.y + 10},
                  game::kHpBarColor);
  WaitUntil([&] { return platform::ReadScreenPixel(bar) == game::kHpBarColor; }, 10000);
  const auto gameHandle =
      static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(gameWindow.hwnd));
  HpBarPos.Store(bar);
  WatchPoint.Store(game::WatchPointFor(bar, false));
  Write(HpBarColor, game::kHpBarColor);
  Write(BarRunCap, game::kMaxBarRun);
  Write(GameWnd, gameHandle);
  GameOrigin.Store(platform::ClientAreaOf(gameHandle).origin);
  Color row[game::kMaxBarRun];
  const Figure rowCopy =
      Measure([&] { platform::CaptureScreenRow(bar, game::kMaxBarRun, row); }, runs);
  int length = -1;
  FishingHold hold = FishingHold::None;
  ViewMemo memo;
  const Figure sample = Measure(
      [&] {
        // As the fight takes each sample: the game still there, where it shows the
        // fishing window now and whether in plain sight, then the bar's length.
        if (!platform::WindowExists(gameHandle)) return;
        const GameView view = LookAtGame(memo, platform::MonotonicMs());
        hold = view.hold;
        length = MeasureBarRun(Moved(HpBarPos.Load(), view)).value_or(-1);
      },
      runs);
  const Figure wholeLook = Measure([&] { LookAtGame(); }, runs);
  if (hold != FishingHold::None || length != game::kMaxBarRun) {
    std::printf("ERROR: the sample found the game held (%d) or the bar %d long, not %d\n",
                static_cast<int>(hold), length, game::kMaxBarRun);
    ok = false;
  }
  std::printf("\nOne sample of a fight, ten a second while a fish is on the line\n");
  Row("a copy of the bar's row alone", rowCopy);
  Row("a sample: the view checked, the row copied", sample);
  Row("the whole look before a key (window calls only)", wholeLook);
  std::printf("  reads of the screen a second at ten samples a second: %llu\n",
              static_cast<unsigned long long>(sample.reads * 10));
  gameWindow.Close();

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
