// TrawlexDriver.exe: plays the part of Trawlex's user on a running Trawlex beside
// the simulated game: chooses the game window from the list, a key mode, and
// presses Start. With --capture-points it first points the mouse emulator's four
// click points at the game's skill buttons with Ctrl+A.
//
//   TrawlexDriver.exe [--window TEXT] [--mode 0..8] [--capture-points]
//   TrawlexDriver.exe --close      closes Trawlex as its user does
//
//   TrawlexDriver.exe --judge LOG  judges the game in the pond's log by the rule
//                                  every game is held to
//
// Exit code 0 once fishing is on (or Trawlex has closed, or the game was well
// played); otherwise the step that failed is printed.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "endurance_verdict.h"
#include "pond_geometry.h"
#include "trawlex_driver.h"
#include "ui/control_ids.h"
#include "ui/status_texts.h"

namespace {

void Say(const std::wstring& text) {
  const std::wstring line = text + L"\n";
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), utf8.data(), bytes,
                      nullptr, nullptr);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

int Fail(const std::wstring& why) {
  Say(L"driver: " + why);
  return 1;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

int Judge(const std::wstring& logPath) {
  std::ifstream in(std::filesystem::path(logPath), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const endurance::PondTally tally = endurance::ParsePondSummary(text.str());
  if (tally.found) Say(L"The pond's summary: " + Wide(endurance::FormatTally(tally)));
  const std::vector<std::string> failures = endurance::PondFailures(tally);
  if (failures.empty()) {
    Say(L"Well played: " + std::to_wstring(tally.caught) + L" of " + std::to_wstring(tally.fights) +
        L" fish caught.");
    return 0;
  }
  std::wstring why;
  for (const std::string& f : failures) why += (why.empty() ? L"" : L"; ") + Wide(f);
  Say(L"Not well played: " + why);
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring windowName = L"Lineage II";
  int mode = 1;
  bool capturePoints = false;
  bool close = false;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    if (arg == L"--window" && i + 1 < argc) {
      windowName = argv[++i];
    } else if (arg == L"--mode" && i + 1 < argc) {
      mode = _wtoi(argv[++i]);
    } else if (arg == L"--capture-points") {
      capturePoints = true;
    } else if (arg == L"--close") {
      close = true;
    } else if (arg == L"--judge" && i + 1 < argc) {
      return Judge(argv[++i]);
    } else {
      std::fprintf(
          stderr,
          "usage: TrawlexDriver.exe [--window TEXT] [--mode 0..8] [--capture-points] | --close\n"
          "       TrawlexDriver.exe --judge POND_LOG\n");
      return 2;
    }
  }

  HWND trawlex = FindTrawlexWindow(0, 30000);
  if (!trawlex) return Fail(L"no Trawlex window");
  if (close) {
    PostMessageW(trawlex, WM_CLOSE, 0, 0);
    return WaitFor([&] { return !IsWindow(trawlex); }, 15000) ? 0 : Fail(L"Trawlex did not close");
  }

  if (capturePoints) {
    HWND game = FindWindowW(L"TrawlexPond", nullptr);
    if (!game) return Fail(L"no game window for the click points");
    for (int cell = 0; cell < pond::kSkillCount; ++cell) {
      POINT p{pond::kSkillButtons[cell].Centre().x, pond::kSkillButtons[cell].Centre().y};
      ClientToScreen(game, &p);
      if (!CaptureClickPoint(trawlex, cell, p))
        return Fail(L"click point " + std::to_wstring(cell) + L" not captured");
      Say(L"driver: click point " + std::to_wstring(cell) + L" = " + std::to_wstring(p.x) + L"," +
          std::to_wstring(p.y));
    }
    SetTicked(trawlex, control_id::CB3, false);  // the last one ticked
  }

  // Clear of the game, as a player drags it: the window shown last is drawn on
  // top where no window manager runs, and would hide half the game.
  ParkTrawlexAtTheRightEdge(trawlex);
  const int entry = ChooseGameWindow(trawlex, windowName);
  if (entry < 0) return Fail(L"no window titled \"" + windowName + L"\" in the list");
  Say(L"driver: chose list entry " + std::to_wstring(entry) + L"; status: " + StatusText(trawlex));
  ChooseKeyMode(trawlex, mode);
  Say(L"driver: key mode " + std::to_wstring(mode));

  const std::wstring status = StartAndWait(trawlex, 60000);
  Say(L"driver: Start pressed; status: " + status + L"; button: " + ButtonCaption(trawlex));
  return status == status_text::kFishing ? 0 : 1;
}
