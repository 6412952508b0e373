// pond.exe: a stand-in for the game client's fishing mini-game, for the tests.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pond_dpi.h"
#include "pond_game.h"
#include "pond_log.h"
#include "pond_options.h"
#include "pond_window.h"

namespace {

// The C runtime has already split the command line (wide, with -municode).
std::vector<std::wstring> Arguments() {
  // Index 0 holds the program's own name, so the options start at 1; a null __wargv gives an empty
  // list.
  std::vector<std::wstring> args;
  for (int i = 1; __wargv && i < __argc; ++i) args.push_back(__wargv[i]);
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  using namespace pond;
  PondApp app;
  app.start_tick = GetTickCount();

  std::string error;
  if (!ParseOptions(Arguments(), app.options, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), kUsage);
    return 2;
  }
  const PondOptions& opt = app.options;
  if (!opt.log_path.empty() && !OpenLogFile(app.log, opt.log_path)) {
    std::fprintf(stderr, "pond: cannot write the log file\n");
    return 2;
  }
  // Without --seed the process id fills the upper 32 bits, so that ponds started within the same
  // tick count are still likely to play different games.
  const std::uint64_t seed = opt.seed_given
                                 ? opt.seed
                                 : (std::uint64_t{GetCurrentProcessId()} << 32) ^ GetTickCount() ^
                                       reinterpret_cast<std::uintptr_t>(&app);
  app.game = NewGame(opt.rules, seed);
  app.look = LookOf(opt);
  // This has to come before the window is created, since Windows fixes a window's DPI awareness at
  // its creation.
  if (opt.dpi_aware && !DeclareDpiAware()) {
    std::fprintf(stderr, "pond: this system cannot declare the pond DPI-aware\n");
    return 2;
  }
  if (!CreatePondWindow(app, instance)) {
    std::fprintf(stderr, "pond: cannot create the window\n");
    return 1;
  }
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 on an error; comparing with > 0 ends the loop on
  // both.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }

  // The summary must be logged before the file is closed, because LogEvent drops whatever arrives
  // without one.
  const std::string summary = SummaryLine(app.game.tally);
  LogEvent(app.log, Now(app), summary);
  CloseLogFile(app.log);
  std::printf("%s\n", summary.c_str());
  std::fflush(stdout);
  return 0;
}
