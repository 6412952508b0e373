// Plain value types shared by the fishing side, the window and the platform layer.
#pragma once

#include <cstdint>

// A top-level window handle as the 32-bit system hands it out; 0 means none.
using WindowHandle = std::uint32_t;

// A COLORREF: 0x00BBGGRR, as a screen pixel read returns it.
using Color = std::uint32_t;

// What a pixel read gives for a point that cannot be read.
constexpr Color kInvalidColor = 0xFFFFFFFFu;

// A virtual-key code; 0 means no key.
using GameKey = std::uint32_t;

// Desktop pixels from the top-left corner of the primary screen.
struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
  friend bool operator!=(Point a, Point b) { return !(a == b); }
};
