// The pond's window: shows the game, takes keys and clicks, runs its clock.
#pragma once

#include <windows.h>

#include <cstdint>

#include "pond_game.h"
#include "pond_geometry.h"
#include "pond_log.h"
#include "pond_options.h"

namespace pond {

constexpr wchar_t kWindowClass[] = L"TrawlexPond";
constexpr wchar_t kWindowTitle[] = L"Lineage II - Pond";

struct PondApp {
  PondOptions options;
  Game game;
  EventLog log;
  DWORD start_tick = 0;
  ClientLook look = kCurrentClient;
  HWND hwnd = nullptr;
  HDC back_dc = nullptr;  // the frame, drawn whole before it is shown
  HBITMAP back_bitmap = nullptr;
  HGDIOBJ first_bitmap = nullptr;
  HFONT label_font = nullptr;
  Scene shown;
  bool ready = false;
  std::uint32_t shown_at = 0;
};

// Milliseconds since the program started.
std::uint32_t Now(const PondApp& app);

// Creates and shows the window with its client area at the requested screen point,
// hooks the fish when asked to and starts the clock. The app must outlive the window.
bool CreatePondWindow(PondApp& app, HINSTANCE instance);

}  // namespace pond
