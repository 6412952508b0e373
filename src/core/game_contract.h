// What the tool relies on from the game client: the bar colours, the skill keys
// and where the fishing window sits relative to the fish HP bar.
#pragma once

#include "core/game_scale.h"
#include "core/types.h"

namespace game {

// Fish HP bar colour of current clients, and of the older C4/C5/C6 clients.
constexpr Color kHpBarColor = 0xFCB300;
constexpr Color kOldHpBarColor = 0xA55500;

// The skills as the user has bound them.
constexpr GameKey kFishing = 0x70;      // F1, casts the line
constexpr GameKey kReeling = 0x71;      // F2
constexpr GameKey kPumping = 0x72;      // F3
constexpr GameKey kFishingShot = 0x73;  // F4

// One of the four skill keys F1..F4.
constexpr bool IsSkill(GameKey key) { return key >= kFishing && key <= kFishingShot; }

// The watch pixel lies on the fishing window, this far from the bar's left end.
constexpr Point kWatchOffset{200, -240};
constexpr Point kOldWatchOffset{200, -220};

// The watch pixel for a bar whose left end is at barLeftEnd, the offset stretched
// as the game's window is. Near the top of the desktop y turns negative; it is
// kept so, and reads as off the screen.
inline Point WatchPointFor(Point barLeftEnd, bool oldClient, GameScale scale = {}) {
  const Point offset = oldClient ? kOldWatchOffset : kWatchOffset;
  return {barLeftEnd.x + ScaleDistance(offset.x, scale),
          barLeftEnd.y + ScaleDistance(offset.y, scale)};
}

// A bar run is counted up to this many of the game's pixels,
constexpr int kMaxBarRun = 211;
// and so up to this many of the screen's: longer than the longest bar the game
// draws, however it is stretched, so a full bar still shows its right end.
inline std::int32_t BarRunCapFor(GameScale scale) { return ScaleDistance(kMaxBarRun, scale); }
// The longest cap any scale gives (500%), what a copy of the row must hold.
constexpr std::int32_t kMaxScaledBarRun = kMaxBarRun * 5;

}  // namespace game
