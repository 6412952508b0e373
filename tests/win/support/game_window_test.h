// A test fixture with a recording window standing in for the game window: it is
// TargetWnd while the test runs, and no key mode stays selected afterwards.
#pragma once

#include <gtest/gtest.h>

#include "support/recording_window.h"

// Where the stand-in window lies on the screen.
constexpr RECT kGameWindowRect{300, 300, 560, 460};

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The keyboard messages received once there are count of them (bounded wait).
  std::vector<RecordedMessage> KeyMessages(std::size_t count, unsigned timeoutMs = 5000);

  RecordingWindow window;
};
