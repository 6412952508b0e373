// What modes 5 and 6 start, seen by stand-ins in place of the companions. This
// test program is built into a folder of its own together with the stand-ins
// (named Kestrel.exe and Osprey.exe), which is thus the program directory.
#include <gtest/gtest.h>

#include <string>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fishing/game_input.h"
#include "platform/process.h"
#include "support/child_process.h"
#include "support/test_live_settings.h"
#include "support/wait_until.h"

namespace {

std::string Ascii(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 0x80 ? static_cast<char>(c) : '?';
  return s;
}

// Started hidden and without a console, so no console host comes with every key.
TEST(KeySenderCommandLine, StartedHiddenWithoutConsoleByFullPathWithTheExactCommandLine) {
  const std::wstring logPath = TempFilePath(L"stand-in-log");
  SetEnvironmentVariableW(L"TRAWLEX_STAND_IN_LOG", logPath.c_str());
  const std::string dir = Ascii(platform::ProgramDirectory().value_or(L"(none)"));
  ASSERT_EQ(dir, Ascii(TestProgramDirectory()));
  const std::string hidden =
      "|" + std::to_string(STARTF_USESHOWWINDOW) + "|" + std::to_string(SW_HIDE) + "|none\n";
  struct {
    int mode;
    WindowHandle window;
    GameKey key;
    std::string line;
  } const cases[] = {
      {5, 0, game::kFishingShot, dir + "Kestrel.exe|Kestrel.exe -0 -115" + hidden},
      {5, 0x80000001u, game::kFishing, dir + "Kestrel.exe|Kestrel.exe -2147483649 -112" + hidden},
      {6, 4660, game::kPumping, dir + "Osprey.exe|Osprey.exe -4660 -114" + hidden},
  };
  std::string expected;
  for (const auto& c : cases) {
    test_settings::SetKeyMode(c.mode);
    Write(TargetWnd, c.window);
    SendGameKey(c.key);
    expected += c.line;
    // One at a time, so the lines come in order.
    std::string log;
    WaitUntil(
        [&] {
          log = ReadTextFile(logPath);
          return log.size() >= expected.size();
        },
        20000);
    EXPECT_EQ(log, expected);
  }
  test_settings::SetKeyMode(-1);
  DeleteFileW(logPath.c_str());
  SetEnvironmentVariableW(L"TRAWLEX_STAND_IN_LOG", nullptr);
}

// Trawlex ends at once, its fishing thread wherever it is, and that thread may be
// starting a helper. A start cut in half leaves a helper that was made but never
// set going, for good: the program lets a start under way finish before it ends.
TEST(KeySenderCommandLine, ProgramEndingWhileAHelperStarts_LeavesNoHelperBehind) {
  const std::wstring dir = TestProgramDirectory();
  const std::wstring helper = dir + L"Kestrel.exe";
  int runsLeavingOne = 0;
  for (int run = 0; run < 30; ++run) {
    ChildProcess program;
    ASSERT_TRUE(program.Start(dir + L"end_while_starting.exe", std::to_wstring(run % 5 + 3)));
    ASSERT_EQ(program.WaitForExit(30000), 0);
    if (!WaitUntilNoneRunsFrom(helper, 5000)) ++runsLeavingOne;
  }
  EXPECT_EQ(runsLeavingOne, 0) << "runs of 30 that left a helper behind";
}

}  // namespace
