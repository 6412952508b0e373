// A fishing loop playing against the fake screen: the fishing window's panel,
// the fish HP bar and the key-mode 1 deliveries, with a trace of keys and pauses.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/types.h"

class LoopFixture : public ::testing::Test {
 public:
  static constexpr Point kBar{100, 700};
  static constexpr Point kWatch{300, 460};
  static constexpr Color kPanel = 0x203040;  // the fishing window under the watch pixel
  static constexpr Color kWater = 0x806020;  // what shows once the window has closed
  static constexpr Color kTrack = 0x14145A;  // the empty part of the bar's track
  static constexpr WindowHandle kGame = 0x7;
  static constexpr std::int32_t kSearchPause = 700;

 protected:
  void SetUp() override;

  // Fishing state as a Start leaves it: positions, colours, pause, then FishingOn.
  static void StartFishing();
  static void ShowPanel(bool shown);
  // The bar: length bar-coloured pixels from kBar, the rest of its row background.
  static void ShowBar(int length);
  // The bar as the game draws it: length pixels of color on the track, which
  // lies on the fishing window.
  static void ShowBarOnTrack(int length, Color color);

  // Starts the real thread body and returns once it has ended. At stopAt (virtual
  // ms) fishing is switched off and termination requested; the pass under way ends
  // first. terminateAt, when given, requests termination earlier.
  static void RunUntil(std::int64_t stopAt, std::int64_t terminateAt = -1);

  // Keys and pauses in order: "F1".."F4" for each key delivered (WM_KEYDOWN
  // posted), "sleep N" for each pause.
  static std::vector<std::string> Trace();
  // The first n entries of Trace().
  static std::vector<std::string> TraceStart(std::size_t n);
  // Trace() with a fight's 100 ms pauses between measurements of the bar added
  // up: "sleep 700" for the seven samples between two lengths. A read of a single
  // pixel, another pause or a key ends the sum.
  static std::vector<std::string> FightTrace(std::size_t n = SIZE_MAX);
  // The first n calls that read the screen (pixel reads and row copies).
  static std::vector<std::string> ScreenReadCalls(std::size_t n);
  // How many reads of the screen came before the first pause.
  static std::size_t ReadsBeforeFirstPause();
};
