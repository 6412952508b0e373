// The process-wide values that the window writes and the fishing thread reads.
//
// There is no lock between the two threads. Every value is one aligned word read
// whole (relaxed atomics); FishingOn is the publication flag: Start stores it with
// release after the positions and colours, the fishing thread loads it with acquire
// before it reads them, so a pass that sees fishing on sees that Start's values.
#pragma once

#include <atomic>

#include "core/types.h"

// A point kept as two words written and read one after the other.
struct SharedPoint {
  std::atomic<std::int32_t> x{0};
  std::atomic<std::int32_t> y{0};

  Point Load() const {
    return {x.load(std::memory_order_relaxed), y.load(std::memory_order_relaxed)};
  }
  void Store(Point p) {
    x.store(p.x, std::memory_order_relaxed);
    y.store(p.y, std::memory_order_relaxed);
  }
};

extern std::atomic<WindowHandle> TargetWnd;
extern std::atomic<bool> FishingOn;
extern std::atomic<Color> HpBarColor;
extern SharedPoint HpBarPos;
extern SharedPoint WatchPoint;
extern std::atomic<Color> WatchColor;
extern std::atomic<std::int32_t> SearchPause;
extern std::atomic<std::int32_t> KeybdSequence;
// The game window of this fishing: the chosen one, or with none chosen the window
// that showed the bar at Start. Desktop-wide input waits while it is not in front,
// and fishing ends when it is gone.
extern std::atomic<WindowHandle> GameWnd;
// Where the game window's client area began on the screen at Start: the bar and
// the watch point follow the window by its shift from here.
extern SharedPoint GameOrigin;
// The bar run counted up to this many screen pixels: the game's 211 as the system
// stretches its window (Start learns the stretch).
extern std::atomic<std::int32_t> BarRunCap;
// The colour of the empty part of the bar's track, right of the bar Start found;
// kInvalidColor when Start saw none. A bar of another colour shows it too.
extern std::atomic<Color> EmptyTrackColor;

// Where the game window's client area began when Ctrl+A captured each click
// point (F1..F4, in that order): key mode 8 moves a point by the shift since.
extern SharedPoint ClickOrigins[4];

// Why the fishing thread holds the fishing now, for the window to show.
enum class FishingHold : std::int32_t {
  None,
  Minimised,    // the game window is minimised
  OutOfView,    // its client area or the screen no longer holds the points it reads
  Covered,      // another program's window lies over one of them
  CoveredByUs,  // this program's own window lies over one of them
  // The game runs at a higher integrity level than this program (as
  // administrator): Windows drops our input to it. Held until another window is
  // chosen or fishing is started again.
  GameElevated,
};
extern std::atomic<FishingHold> FishingHeld;
// Key mode 8: the last click was held back, another window lies over its point.
extern std::atomic<bool> SkillButtonCovered;

// Why the fishing thread ended the fishing, written before FishingOn goes off.
enum class FishingEnd : std::int32_t {
  None,
  GameClosed,       // the game window is gone
  NoFishingWindow,  // casts in a row opened no fishing window
};
extern std::atomic<FishingEnd> FishingEnded;

// Relaxed one-word accessors, so call sites read as plain variable use.
template <typename T>
T Read(const std::atomic<T>& v) {
  return v.load(std::memory_order_relaxed);
}
template <typename T>
void Write(std::atomic<T>& v, T value) {
  v.store(value, std::memory_order_relaxed);
}

inline bool IsFishingOn() { return FishingOn.load(std::memory_order_acquire); }
inline void SetFishingOn(bool on) { FishingOn.store(on, std::memory_order_release); }
