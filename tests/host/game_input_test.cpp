// Key delivery by the window-message modes, and what is never delivered.
#include "fishing/game_input.h"

#include <gtest/gtest.h>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fake_platform.h"
#include "fishing/key_message_pair.h"

namespace {

using Calls = std::vector<std::string>;

// Each test starts from a reset fake and a chosen window 0x1234, so the expected logs can spell
// out whole calls, handle included.
class GameInput : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Reset();
    Write(TargetWnd, WindowHandle{0x1234});
  }
};

// The call field is only the function's name; the tests append the arguments, and one of them also
// uses it to filter the log.
struct MessageModeCase {
  int mode;
  const char* call;
};

class MessageModes : public GameInput, public ::testing::WithParamInterface<MessageModeCase> {};

INSTANTIATE_TEST_SUITE_P(Modes0To2, MessageModes,
                         ::testing::Values(MessageModeCase{0, "SendWindowMessage"},
                                           MessageModeCase{1, "PostWindowMessage"},
                                           MessageModeCase{2, "PostWindowMessage"}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_P(MessageModes, KeyDownThenKeyUp_WithTheKeyAndNoFlags) {
  fake::SetKeyMode(GetParam().mode);
  const std::string call = GetParam().call;
  for (GameKey key : {game::kFishing, game::kReeling, game::kPumping, game::kFishingShot}) {
    // Clearing drops the previous key's calls but keeps the mode set above, so each comparison
    // covers exactly one SendGameKey.
    fake::ClearLog();
    SendGameKey(key);
    // Room for 0x, five hex digits and the terminator; a longer key would be cut short and fail
    // the comparison.
    char hexKey[8];
    std::snprintf(hexKey, sizeof hexKey, "0x%X", static_cast<unsigned>(key));
    EXPECT_EQ(fake::Calls(), (Calls{"KeyMode()", call + "(0x1234, 0x100, " + hexKey + ", 0x0)",
                                    call + "(0x1234, 0x101, " + hexKey + ", 0x0)"}));
  }
}

// A zero target does not stop delivery: both messages still go out, addressed to 0x0.
TEST_P(MessageModes, NoGameWindow_StillAddressesHandleZero) {
  fake::SetKeyMode(GetParam().mode);
  Write(TargetWnd, WindowHandle{0});
  SendGameKey(game::kReeling);
  EXPECT_EQ(fake::Calls(GetParam().call),
            (Calls{std::string(GetParam().call) + "(0x0, 0x100, 0x71, 0x0)",
                   std::string(GetParam().call) + "(0x0, 0x101, 0x71, 0x0)"}));
}

// The pair goes out without a KeyMode() call, and a handle with its top bit set is passed on
// unchanged.
TEST_F(GameInput, PostKeyPair_PostsDownThenUp) {
  PostKeyPair(0xFFFFFFF0u, 0x73);
  EXPECT_EQ(fake::Calls(), (Calls{"PostWindowMessage(0xFFFFFFF0, 0x100, 0x73, 0x0)",
                                  "PostWindowMessage(0xFFFFFFF0, 0x101, 0x73, 0x0)"}));
}

// Mode 1 would post, so an empty log shows that the key is tested before the mode is asked for.
TEST_F(GameInput, KeyZero_DeliversNothingAndDoesNotReadTheMode) {
  fake::SetKeyMode(1);
  SendGameKey(0);
  EXPECT_TRUE(fake::Calls().empty());
}

// The lone KeyMode() entry shows that the mode was read and then matched no way of delivery.
TEST_F(GameInput, ModeOutside0To8_DeliversNothing) {
  for (int mode : {-1, 9, 100, -7}) {
    fake::ClearLog();
    fake::SetKeyMode(mode);
    SendGameKey(game::kFishing);
    EXPECT_EQ(fake::Calls(), (Calls{"KeyMode()"})) << "mode " << mode;
  }
}

}  // namespace
