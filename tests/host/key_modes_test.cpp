// Key modes 3 to 8: the exact platform calls each makes for a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "core/game_contract.h"
#include "core/shared_state.h"
#include "fake_platform.h"
#include "fishing/direct_post_input.h"
#include "fishing/game_input.h"

namespace {

using Calls = std::vector<std::string>;

constexpr GameKey kF6 = 0x75;  // not one of the skills
constexpr platform::SystemVersion kXp{5, 1, 2600};
constexpr platform::SystemVersion kWin7{6, 1, 7601};
constexpr platform::SystemVersion kWin10{10, 0, 19045};
constexpr platform::SystemInfo kWindowsXp32{kXp, kXp, true, false};

// The game window 0x1234 (4660), a US keyboard layout, a click point per skill.
class KeyModes : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Reset();
    for (SharedPoint& origin : ClickOrigins) origin.Store({0, 0});
    Write(TargetWnd, WindowHandle{0x1234});
    Write(GameWnd, WindowHandle{0x1234});
    fake::SetForegroundWindow(0x1234);
    for (wchar_t digit = L'1'; digit <= L'4'; ++digit)
      fake::SetOemKeyScan(digit, 0x02 + (digit - L'1'));
    fake::SetVirtualKeyScanCode(0x10, 0x2A);
    fake::SetVirtualKeyScanCode(0x11, 0x1D);
    fake::SetClickPoint(game::kFishing, L"101", L"201");
    fake::SetClickPoint(game::kReeling, L"102", L"-202");
    fake::SetClickPoint(game::kPumping, L"+103", L"0203");
    fake::SetClickPoint(game::kFishingShot, L"-104", L"204");
  }

  Calls Deliver(int mode, GameKey key) {
    fake::SetKeyMode(mode);
    fake::ClearLog();
    SendGameKey(key);
    return fake::Calls();
  }
};

struct ModeCase {
  int mode;
  GameKey key;
  Calls calls;  // after the KeyMode() read
  platform::SystemInfo system{kWin10, kWin10, true, true};
};

// Input for the whole desktop first asks which window is in front.
Calls KeybdPress(const std::string& vk) {
  return {"ForegroundWindow()", "KeybdEvent(" + vk + ", 0x7, 0x0)", "Sleep(100)",
          "KeybdEvent(" + vk + ", 0x0, 0x2)"};
}

Calls Posted(const std::string& call, const std::string& vk) {
  return {"QuerySystemInfo()", call + "(0x1234, 0x100, " + vk + ", 0x0)",
          call + "(0x1234, 0x101, " + vk + ", 0x0)"};
}

Calls Started(const std::string& program, const std::string& key) {
  return {"StartHiddenProcess(C:\\Trawlex\\" + program + ", " + program + " -4660 -" + key + ")"};
}

Calls Digit(const std::string& character, const std::string& lParam) {
  Calls calls{"OemKeyScan(" + character + ")"};
  for (const char* message : {"0x100", "0x102", "0x101"})
    calls.push_back("SendWindowMessage(0x1234, " + std::string(message) + ", " + character + ", " +
                    lParam + ")");
  return calls;
}

// The click goes out once the game shows at its point.
Calls Click(const std::string& key, const std::string& at) {
  return {"ForegroundWindow()",           "ClickPoint(" + key + ")",  "ClientAreaOf(0x1234)",
          "TopLevelWindowAt(" + at + ")", "SetCursorPos(" + at + ")", "ClickAt(" + at + ")"};
}

const ModeCase kModeCases[] = {
    {3, game::kFishing, KeybdPress("0x70")},
    {3, game::kReeling, KeybdPress("0x71")},
    {3, game::kPumping, KeybdPress("0x72")},
    {3, game::kFishingShot, KeybdPress("0x73")},
    {3, kF6, KeybdPress("0x75")},
    // Everywhere but 32-bit XP, mode 4 posts as mode 1 does.
    {4, game::kFishing, Posted("PostWindowMessage", "0x70")},
    {4, game::kReeling, Posted("PostWindowMessage", "0x71")},
    {4, game::kPumping, Posted("PostWindowMessage", "0x72")},
    {4, game::kFishingShot, Posted("PostWindowMessage", "0x73")},
    {4, kF6, Posted("PostWindowMessage", "0x75")},
    {4, game::kFishing, Posted("DirectPostMessage", "0x70"), kWindowsXp32},
    {4, game::kFishingShot, Posted("DirectPostMessage", "0x73"), kWindowsXp32},
    {4, kF6, Posted("DirectPostMessage", "0x75"), kWindowsXp32},
    {5, game::kFishing, Started("Kestrel.exe", "112")},
    {5, game::kReeling, Started("Kestrel.exe", "113")},
    {5, game::kPumping, Started("Kestrel.exe", "114")},
    {5, game::kFishingShot, Started("Kestrel.exe", "115")},
    {5, kF6, Started("Kestrel.exe", "117")},
    {6, game::kFishing, Started("Osprey.exe", "112")},
    {6, game::kReeling, Started("Osprey.exe", "113")},
    {6, game::kPumping, Started("Osprey.exe", "114")},
    {6, game::kFishingShot, Started("Osprey.exe", "115")},
    {6, kF6, Started("Osprey.exe", "117")},
    {7, game::kFishing, Digit("0x31", "0xFF020001")},
    {7, game::kReeling, Digit("0x32", "0xFF030001")},
    {7, game::kPumping, Digit("0x33", "0xFF040001")},
    {7, game::kFishingShot, Digit("0x34", "0xFF050001")},
    {7, kF6, {}},
    {8, game::kFishing, Click("0x70", "101, 201")},
    {8, game::kReeling, Click("0x71", "102, -202")},
    {8, game::kPumping, Click("0x72", "103, 203")},
    {8, game::kFishingShot, Click("0x73", "-104, 204")},
    // Not a skill: no button to click.
    {8, kF6, {"ForegroundWindow()"}},
};

TEST_F(KeyModes, EachModeMakesExactlyItsCalls) {
  for (const ModeCase& c : kModeCases) {
    fake::SetSystemInfo(c.system);
    Write(KeybdSequence, std::int32_t{7});
    Calls expected{"KeyMode()"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(Deliver(c.mode, c.key), expected)
        << "mode " << c.mode << ", key 0x" << std::hex << c.key;
  }
}

// The player switched to another window: input for the whole desktop would reach
// it, so none is made, and none is kept for later.
TEST_F(KeyModes, Modes3And8_GameNotInFront_DeliverNothing) {
  struct {
    WindowHandle game;
    WindowHandle inFront;
  } const cases[] = {{0x1234, 0x999}, {0x1234, 0}, {0, 0}};
  Write(KeybdSequence, std::int32_t{7});
  for (const auto& c : cases) {
    Write(GameWnd, c.game);
    fake::SetForegroundWindow(c.inFront);
    for (int mode : {3, 8}) {
      for (GameKey key : {game::kFishing, game::kFishingShot}) {
        Calls made = Deliver(mode, key);
        // Only questions asked: which mode, which window is in front.
        made.erase(std::remove_if(made.begin(), made.end(),
                                  [](const std::string& call) {
                                    return call == "KeyMode()" || call == "ForegroundWindow()";
                                  }),
                   made.end());
        EXPECT_EQ(made, Calls{}) << "mode " << mode << ", game 0x" << std::hex << c.game
                                 << ", in front 0x" << c.inFront;
      }
    }
  }
  // Not kept for later, and the sequence did not advance: with the game in front
  // again, only the new key goes out.
  Write(GameWnd, WindowHandle{0x1234});
  fake::SetForegroundWindow(0x1234);
  EXPECT_EQ(Deliver(3, game::kReeling),
            (Calls{"KeyMode()", "ForegroundWindow()", "KeybdEvent(0x71, 0x7, 0x0)", "Sleep(100)",
                   "KeybdEvent(0x71, 0x0, 0x2)"}));
}

// The game in front, but another window (this program's own, an always-on-top
// one) over a skill's button: that click is held back, and said so; the others go
// out, and one that goes out clears the word.
TEST_F(KeyModes, Mode8_AnotherWindowOverAClickPoint_ThatClickHeldBack) {
  Write(GameWnd, WindowHandle{0x1234});
  fake::SetForegroundWindow(0x1234);
  fake::SetWindowAt({102, -202}, 0x999);
  fake::SetKeyMode(8);
  struct {
    GameKey key;
    bool clicked;
  } const cases[] = {{game::kReeling, false}, {game::kFishing, true}, {game::kReeling, false}};
  for (const auto& c : cases) {
    fake::ClearLog();
    EXPECT_EQ(SendGameKey(c.key), c.clicked) << c.key;
    EXPECT_EQ(fake::Calls("ClickAt").size(), c.clicked ? 1u : 0u) << c.key;
    EXPECT_EQ(fake::Calls("SetCursorPos").size(), c.clicked ? 1u : 0u) << c.key;
    EXPECT_EQ(Read(SkillButtonCovered), !c.clicked) << c.key;
  }
}

// The game moved by (+150, +80) since the points were captured (the Reeling point
// with the game elsewhere again): each click goes where the game took its button.
// A point the move took past the game's client area is held back as covered.
TEST_F(KeyModes, Mode8_ClickPointsFollowTheGamesClientOrigin) {
  const auto area = [](Point o, std::int32_t w, std::int32_t h) {
    return platform::ClientArea{false, o, o, {o.x + w, o.y + h}};
  };
  struct {
    const char* name;
    Point capturedWith;  // the client origin when the point was captured
    platform::ClientArea now;
    GameKey key;
    const char* clickedAt;  // nullptr: held back
  } const cases[] = {
      {"NotMoved", {20, 30}, area({20, 30}, 800, 600), game::kFishing, "101, 201"},
      {"Moved", {20, 30}, area({170, 110}, 800, 600), game::kFishing, "251, 281"},
      {"MovedLeftAndUp", {70, 60}, area({20, 30}, 800, 600), game::kPumping, "53, 173"},
      {"PastTheRightEdge", {20, 30}, area({170, 110}, 50, 600), game::kFishing, nullptr},
      {"Minimised", {20, 30}, {true, {}, {}, {}}, game::kFishing, nullptr},
  };
  fake::SetKeyMode(8);
  for (const auto& c : cases) {
    ClickOrigins[c.key - game::kFishing].Store(c.capturedWith);
    fake::SetClientArea(0x1234, c.now);
    fake::ClearLog();
    EXPECT_EQ(SendGameKey(c.key), c.clickedAt != nullptr) << c.name;
    const Calls clicks = fake::Calls("ClickAt");
    EXPECT_EQ(clicks, c.clickedAt ? Calls{std::string("ClickAt(") + c.clickedAt + ")"} : Calls{})
        << c.name;
    EXPECT_EQ(Read(SkillButtonCovered), c.clickedAt == nullptr) << c.name;
  }
}

// Modes that address the game window reach it wherever it is.
TEST_F(KeyModes, WindowAddressedModes_DeliverWhateverWindowIsInFront) {
  fake::SetForegroundWindow(0x999);
  for (const ModeCase& c : kModeCases) {
    if (c.mode == 3 || c.mode == 8) continue;
    fake::SetSystemInfo(c.system);
    Calls expected{"KeyMode()"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(Deliver(c.mode, c.key), expected)
        << "mode " << c.mode << ", key 0x" << std::hex << c.key;
  }
}

TEST_F(KeyModes, Mode3_ScanCodeIsTheSequencesLowByte_WrappingPastOneMillion) {
  struct {
    std::int32_t sequence;
    const char* press;
    std::int32_t after;
  } const cases[] = {
      {0, "KeybdEvent(0x70, 0x0, 0x0)", 1},        {255, "KeybdEvent(0x70, 0xFF, 0x0)", 256},
      {256, "KeybdEvent(0x70, 0x0, 0x0)", 257},    {999999, "KeybdEvent(0x70, 0x3F, 0x0)", 1000000},
      {1000000, "KeybdEvent(0x70, 0x40, 0x0)", 0},
  };
  for (const auto& c : cases) {
    Write(KeybdSequence, c.sequence);
    EXPECT_EQ(Deliver(3, game::kFishing)[2], c.press) << c.sequence;
    EXPECT_EQ(Read(KeybdSequence), c.after) << c.sequence;
  }
}

TEST_F(KeyModes, Mode3_ConsecutivePressesCountOnAcrossTheByte) {
  Write(KeybdSequence, std::int32_t{254});
  fake::SetKeyMode(3);
  for (GameKey key : {game::kFishingShot, game::kReeling, game::kPumping}) SendGameKey(key);
  EXPECT_EQ(fake::Calls("KeybdEvent"),
            (Calls{"KeybdEvent(0x73, 0xFE, 0x0)", "KeybdEvent(0x73, 0x0, 0x2)",
                   "KeybdEvent(0x71, 0xFF, 0x0)", "KeybdEvent(0x71, 0x0, 0x2)",
                   "KeybdEvent(0x72, 0x0, 0x0)", "KeybdEvent(0x72, 0x0, 0x2)"}));
  EXPECT_EQ(Read(KeybdSequence), 257);
}

TEST_F(KeyModes, Modes5And6_WriteTheHandleUnsignedInDecimal) {
  struct {
    int mode;
    WindowHandle window;
    const char* call;
  } const cases[] = {
      {5, 0, "StartHiddenProcess(D:\\Games\\Tools\\Kestrel.exe, Kestrel.exe -0 -115)"},
      {5, 0x80000001u,
       "StartHiddenProcess(D:\\Games\\Tools\\Kestrel.exe, Kestrel.exe -2147483649 -115)"},
      {6, 0xFFFFFFFFu,
       "StartHiddenProcess(D:\\Games\\Tools\\Osprey.exe, Osprey.exe -4294967295 -115)"},
      {6, 10, "StartHiddenProcess(D:\\Games\\Tools\\Osprey.exe, Osprey.exe -10 -115)"},
  };
  fake::SetProgramDirectory(L"D:\\Games\\Tools\\");
  for (const auto& c : cases) {
    Write(TargetWnd, c.window);
    EXPECT_EQ(Deliver(c.mode, game::kFishingShot), (Calls{"KeyMode()", c.call}));
  }
}

TEST_F(KeyModes, Modes5And6_WithoutTheProgramsOwnFolder_StartNothing) {
  // A bare name would be looked for in the current folder and on PATH.
  fake::SetProgramDirectory(std::nullopt);
  for (int mode : {5, 6}) {
    for (GameKey key : {game::kFishing, game::kFishingShot})
      EXPECT_EQ(Deliver(mode, key), (Calls{"KeyMode()"})) << "mode " << mode;
  }
  fake::SetProgramDirectory(L"E:\\L2\\");
  EXPECT_EQ(Deliver(6, game::kReeling),
            (Calls{"KeyMode()", "StartHiddenProcess(E:\\L2\\Osprey.exe, Osprey.exe -4660 -113)"}));
}

TEST_F(KeyModes, Mode7_ModifiersTheLayoutNeedsWrapTheThreeMessages) {
  const std::string shiftDown = "SendWindowMessage(0x1234, 0x100, 0x10, 0x2A0001)";
  const std::string shiftUp = "SendWindowMessage(0x1234, 0x101, 0x10, 0xC02A0001)";
  const std::string ctrlDown = "SendWindowMessage(0x1234, 0x100, 0x11, 0x1D0001)";
  const std::string ctrlUp = "SendWindowMessage(0x1234, 0x101, 0x11, 0xC01D0001)";
  const Calls character{"SendWindowMessage(0x1234, 0x100, 0x32, 0xFF290001)",
                        "SendWindowMessage(0x1234, 0x102, 0x32, 0xFF290001)",
                        "SendWindowMessage(0x1234, 0x101, 0x32, 0xFF290001)"};
  auto wrapped = [&](Calls before, Calls after) {
    before.insert(before.end(), character.begin(), character.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
  };
  struct {
    std::uint32_t shiftState;
    Calls messages;
  } const cases[] = {
      {0, character},
      {1, wrapped({shiftDown}, {shiftUp})},
      {2, wrapped({ctrlDown}, {ctrlUp})},
      {3, wrapped({shiftDown, ctrlDown}, {shiftUp, ctrlUp})},
      {4, character},  // Alt is never pressed
  };
  for (const auto& c : cases) {
    // A scan code above one byte: only its low byte reaches lParam.
    fake::SetOemKeyScan(L'2', (c.shiftState << 16) | 0x0129);
    Deliver(7, game::kReeling);
    EXPECT_EQ(fake::Calls("SendWindowMessage"), c.messages) << "shift state " << c.shiftState;
  }
}

TEST_F(KeyModes, Mode8_ACaptionThatIsNoNumberMakesTheKeyDoNothing) {
  struct {
    const wchar_t* x;
    const wchar_t* y;
  } const cases[] = {
      {L"", L"5"},   {L"5", L""},     {L"abc", L"5"}, {L"5", L"12px"},       {L" 5", L"5"},
      {L"5", L"5 "}, {L"0x10", L"5"}, {L"5", L"1e3"}, {L"2147483648", L"5"}, {L"5", L"-2147483649"},
      {L"-", L"5"},  {L"5", L"+"},
  };
  for (const auto& c : cases) {
    fake::SetClickPoint(game::kPumping, c.x, c.y);
    EXPECT_EQ(Deliver(8, game::kPumping),
              (Calls{"KeyMode()", "ForegroundWindow()", "ClickPoint(0x72)"}))
        << testing::PrintToString(std::wstring(c.x)) << ", "
        << testing::PrintToString(std::wstring(c.y));
  }
  // The extremes of the range still count as numbers: the game's client area is
  // asked for, and a game as large as the coordinates allow gets the click.
  fake::SetClickPoint(game::kPumping, L"-2147483648", L"2147483646");
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  fake::SetClientArea(0x1234, {false, {0, 0}, {kLeast, kLeast}, {kMost, kMost}});
  Deliver(8, game::kPumping);
  EXPECT_EQ(fake::Calls("ClickAt"), (Calls{"ClickAt(-2147483648, 2147483646)"}));
  // Moved past them, the point is on no screen: held back.
  ClickOrigins[game::kPumping - game::kFishing].Store({-1, -1});
  EXPECT_FALSE(SendGameKey(game::kPumping));
  EXPECT_TRUE(Read(SkillButtonCovered));
}

TEST(DirectPostChoice, OnlyA32BitProcessOnNativeWindowsXpCallsTheKernelDirectly) {
  constexpr platform::SystemVersion k2000{5, 0, 2195};
  constexpr platform::SystemVersion k2003{5, 2, 3790};
  constexpr platform::SystemVersion kVista{6, 0, 6002};
  struct {
    const char* system;
    platform::SystemInfo info;  // true version, reported version, 32-bit process, WoW64
    bool direct;
  } const cases[] = {
      {"Windows XP, 32-bit", {kXp, kXp, true, false}, true},
      {"Windows XP in Windows 2000 compatibility mode", {kXp, k2000, true, false}, true},
      {"Windows 2000", {k2000, k2000, true, false}, false},
      {"Windows XP x64 / Server 2003, 32-bit process", {k2003, k2003, true, true}, false},
      {"Server 2003, 32-bit", {k2003, k2003, true, false}, false},
      {"Windows XP, WoW64 reported", {kXp, kXp, true, true}, false},
      {"Windows XP, 64-bit process", {kXp, kXp, false, false}, false},
      {"NT 5.1 of another build", {{5, 1, 2505}, kXp, true, false}, false},
      {"Vista, 32-bit", {kVista, kVista, true, false}, false},
      {"Windows 7, 32-bit", {kWin7, kWin7, true, false}, false},
      // Compatibility modes rewrite only the reported version.
      {"Windows 7, 32-bit, XP SP3 compatibility mode", {kWin7, kXp, true, false}, false},
      {"Windows 10 x64, WoW64, XP SP3 compatibility mode", {kWin10, kXp, true, true}, false},
      {"Windows 7 x64, WoW64", {kWin7, kWin7, true, true}, false},
      {"Windows 10 x64, WoW64", {kWin10, kWin10, true, true}, false},
      {"Windows 11, 64-bit process", {{10, 0, 22631}, {10, 0, 22631}, false, false}, false},
      {"true version unknown, XP reported", {{}, kXp, true, false}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(DirectPostIsSafe(c.info), c.direct) << c.system;
}

}  // namespace
