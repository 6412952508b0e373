// pond.exe's command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pond_game.h"
#include "pond_geometry.h"

namespace pond {

struct PondOptions {
  GameRules rules;
  bool seed_given = false;
  std::uint64_t seed = 0;
  std::wstring log_path;          // empty: no log
  std::uint32_t duration_ms = 0;  // 0: until the window is closed
  bool hooked = false;
  bool old_client = false;
  bool dpi_aware = false;  // drawn unstretched on a scaled display (pond_dpi.h)
  Colour deceptive_colour = kDeceptiveBarColour;  // a deceiving fish's bar, 0x00BBGGRR
  bool deceptive_gradient = false;                // that bar shaded, not flat
  int pos_x = 40;  // screen point of the client area's top-left corner
  int pos_y = 40;
};

// Reads the arguments that follow the program name. On a bad one, false and a
// message for the user in `error`.
bool ParseOptions(const std::vector<std::wstring>& args, PondOptions& out, std::string& error);

// How the client these options ask for draws: its bar colour and watch pixel,
// and a deceiving fish's bar.
ClientLook LookOf(const PondOptions& options);

extern const char kUsage[];

}  // namespace pond
