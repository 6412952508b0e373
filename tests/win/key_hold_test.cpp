// Key mode 3 holds each key down for a while; the program may end meanwhile,
// stopping the thread that holds it. The system keeps a key that no one lets up
// down for good, for every program.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/game_contract.h"
#include "support/child_process.h"

namespace {

bool IsDown(GameKey key) { return (GetAsyncKeyState(static_cast<int>(key)) & 0x8000) != 0; }

TEST(KeyHold, ProgramEndingMidHold_LeavesNoKeyDown) {
  const GameKey key = game::kReeling;
  ASSERT_FALSE(IsDown(key));
  for (int run = 0; run < 5; ++run) {
    ChildProcess program;
    ASSERT_TRUE(
        program.Start(TestProgramDirectory() + L"end_while_holding.exe", std::to_wstring(key)))
        << "run " << run << ": CreateProcess failed, error " << GetLastError();
    ASSERT_EQ(program.WaitForExit(20000), 0) << "run " << run << ": the key was never seen down";
    EXPECT_FALSE(IsDown(key)) << "run " << run << ": the key was left down";
    // Let up here, so that one failed run does not pass its key on to the next.
    if (IsDown(key)) keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
  }
}

}  // namespace
