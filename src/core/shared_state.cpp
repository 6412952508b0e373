/*
 * Defines the program's shared values and what they hold before the first store; each is loaded
 * and stored separately, so several read together need not match.
 */
#include "core/shared_state.h"

#include "core/game_contract.h"

std::atomic<WindowHandle> TargetWnd{0};
std::atomic<bool> FishingOn{false};
std::atomic<Color> HpBarColor{0};
SharedPoint HpBarPos;
SharedPoint WatchPoint;
std::atomic<Color> WatchColor{0};
std::atomic<std::int32_t> SearchPause{0};
std::atomic<std::int32_t> KeybdSequence{0};
std::atomic<WindowHandle> GameWnd{0};
SharedPoint GameOrigin;
SharedPoint ClickOrigins[4];
// The cap at scale 1; a stretched game window needs a larger one.
std::atomic<std::int32_t> BarRunCap{game::kMaxBarRun};
std::atomic<Color> EmptyTrackColor{kInvalidColor};
std::atomic<FishingHold> FishingHeld{FishingHold::None};
std::atomic<bool> SkillButtonCovered{false};
std::atomic<FishingEnd> FishingEnded{FishingEnd::None};
