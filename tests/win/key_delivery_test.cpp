// Keys delivered by the window-message modes reach a real window exactly.
#include <gtest/gtest.h>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fishing/game_input.h"
#include "support/game_window_test.h"
#include "support/test_live_settings.h"

namespace {

// Sending order matters: message pair i in the test below is checked against entry i.
constexpr GameKey kSkills[] = {game::kFishing, game::kReeling, game::kPumping, game::kFishingShot};

using KeyDelivery = GameWindowTest;

class MessageModes : public KeyDelivery, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Modes0To2, MessageModes, ::testing::Values(0, 1, 2));

// Four keys give eight messages, key i filling slots 2i (down) and 2i + 1 (up): the third key, i =
// 2, is read from got[4] and got[5].
TEST_P(MessageModes, EachKeyArrivesAsKeyDownThenKeyUp_LParamZero) {
  test_settings::SetKeyMode(GetParam());
  for (GameKey key : kSkills) SendGameKey(key);
  const auto got = KeyMessages(8);
  // Stops the test on a short list, since the loop reads up to got[7].
  ASSERT_EQ(got.size(), 8u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(got[2 * i].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(got[2 * i + 1].message, static_cast<UINT>(WM_KEYUP));
    for (int j : {2 * i, 2 * i + 1}) {
      EXPECT_EQ(got[j].wParam, kSkills[i]);
      EXPECT_EQ(got[j].lParam, 0);
    }
  }
}

TEST_F(KeyDelivery, NoModeSelected_DeliversNothing) {
  test_settings::SetKeyMode(-1);
  SendGameKey(game::kFishing);
  SendGameKey(0);
  // A key that does arrive afterwards shows that nothing came before it.
  test_settings::SetKeyMode(1);
  // Differs from the key sent with no mode selected, so wParam tells a leaked kFishing from this
  // one.
  SendGameKey(game::kFishingShot);
  const auto got = KeyMessages(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].wParam, game::kFishingShot);
}

}  // namespace
