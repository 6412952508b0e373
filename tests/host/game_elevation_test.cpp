// A game run as administrator: Windows drops our input to it. The fishing loop
// compares the game's integrity level with ours at Start and whenever another
// window is chosen, and a message the system refuses as access denied holds the
// fishing the same way. While it holds, nothing is read or sent, and the loop
// only looks again every half second.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "fake_platform.h"
#include "loop_fixture.h"
#include "platform/window_messages.h"

namespace {

constexpr std::uint32_t kMedium = 0x2000;  // as programs usually run
constexpr std::uint32_t kHigh = 0x3000;    // as administrator
constexpr WindowHandle kOtherGame = 0x8;
constexpr std::uint32_t kWindowGoneError = 1400;  // ERROR_INVALID_WINDOW_HANDLE

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Every way a key mode puts input out: messages, keyboard events, clicks, and
// the companions' starts.
bool IsInput(const std::string& call) {
  for (const char* input : {"PostWindowMessage(", "SendWindowMessage(", "KeybdEvent(",
                            "SetCursorPos(", "ClickAt(", "StartHiddenProcess("}) {
    if (StartsWith(call, input)) return true;
  }
  return false;
}

std::vector<fake::Call> Matching(bool (*keep)(const std::string&)) {
  std::vector<fake::Call> out;
  for (const fake::Call& c : fake::Log())
    if (keep(c.what)) out.push_back(c);
  return out;
}

std::vector<fake::Call> Inputs() { return Matching(IsInput); }

std::vector<fake::Call> ScreenReads() {
  return Matching([](const std::string& c) {
    return StartsWith(c, "ReadScreenPixel(") || StartsWith(c, "CaptureScreenRow(");
  });
}

// A hold that storms would show as many short pauses: at most one look per half
// second, and never a pause shorter.
void ExpectCalmHold(std::int64_t from, std::int64_t to) {
  int pauses = 0;
  for (const fake::Call& c : fake::Log()) {
    if (c.at < from || c.at >= to || !StartsWith(c.what, "Sleep(")) continue;
    ++pauses;
    EXPECT_GE(std::stoi(c.what.substr(6)), 500) << c.what << " at " << c.at;
  }
  EXPECT_LE(pauses, (to - from) / 500 + 1);
}

// ---- the levels compared ----

struct LevelCase {
  const char* name;
  std::optional<std::uint32_t> ours;
  std::optional<std::uint32_t> game;
  int mode;
  bool held;
  WindowHandle target = LoopFixture::kGame;  // 0: none chosen, the bar's window is the game
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

const LevelCase kLevels[] = {
    // Posted keys, keyboard events, the companions and clicks alike: the ones
    // that vanish without an error too.
    {"GameHigher_Mode1", kMedium, kHigh, 1, true},
    {"GameHigher_Mode3", kMedium, kHigh, 3, true},
    {"GameHigher_Mode5", kMedium, kHigh, 5, true},
    {"GameHigher_Mode8", kMedium, kHigh, 8, true},
    {"GameHigher_NoWindowChosen_Mode8", kMedium, kHigh, 8, true, 0},
    {"BothAdministrator", kHigh, kHigh, 1, false},
    {"BothPlain_Mode3", kMedium, kMedium, 3, false},
    {"GameLower", kHigh, kMedium, 1, false},
    // The game's process could not be opened.
    {"GameUnknown", kMedium, std::nullopt, 1, false},
    // Windows XP: no levels at all.
    {"NoLevels", std::nullopt, std::nullopt, 1, false},
    {"OursUnknown", std::nullopt, kHigh, 1, false},
};

class LoopGameLevel : public LoopFixture, public ::testing::WithParamInterface<LevelCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, LoopGameLevel, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// The fishing window closed: a pass that goes on casts at once.
TEST_P(LoopGameLevel, HigherHolds_NothingReadNorSent_OtherwiseCastsAtOnce) {
  const LevelCase& c = GetParam();
  fake::SetKeyMode(c.mode);
  fake::SetOwnIntegrityLevel(c.ours);
  fake::SetIntegrityLevel(kGame, c.game);
  Write(TargetWnd, c.target);
  ShowPanel(false);
  FishingHold seen = FishingHold::None;
  fake::At(10000, [&seen] { seen = Read(FishingHeld); });
  StartFishing();
  RunUntil(20000);

  if (c.held) {
    EXPECT_EQ(seen, FishingHold::GameElevated);
    EXPECT_TRUE(Inputs().empty()) << Inputs().front().what;
    EXPECT_TRUE(ScreenReads().empty()) << ScreenReads().front().what;
    ExpectCalmHold(0, 20000);
    // Compared once for the Start, not at every look.
    EXPECT_EQ(fake::Calls("WindowProcessIntegrity(").size(), 1u);
  } else {
    EXPECT_NE(seen, FishingHold::GameElevated);
    ASSERT_FALSE(Inputs().empty());
    EXPECT_EQ(Inputs().front().at, 0);
  }
}

// ---- another window chosen while fishing ----

// The chosen window runs above us from just before the fifth cast (4.9 s) to
// 10 s; the game's own window (GameWnd) stays what Start found.
TEST_F(LoopFixture, WindowChosenWhileFishing_ComparedAfresh_HoldComesAndGoes) {
  fake::SetOwnIntegrityLevel(kMedium);
  fake::SetIntegrityLevel(kGame, kMedium);
  fake::SetIntegrityLevel(kOtherGame, kHigh);
  ShowPanel(false);
  fake::At(4900, [] { Write(TargetWnd, kOtherGame); });
  FishingHold seen = FishingHold::None;
  fake::At(8000, [&seen] { seen = Read(FishingHeld); });
  fake::At(10000, [] { Write(TargetWnd, kGame); });
  StartFishing();
  RunUntil(14000);

  EXPECT_EQ(seen, FishingHold::GameElevated);
  bool castAfter = false;
  for (const fake::Call& c : Inputs()) {
    EXPECT_TRUE(c.at < 4900 || c.at >= 10000) << c.what << " at " << c.at;
    EXPECT_TRUE(StartsWith(c.what, "PostWindowMessage(0x7,")) << c.what << " at " << c.at;
    castAfter = castAfter || (c.at >= 10000 && c.at <= 10600);
  }
  EXPECT_TRUE(castAfter) << "no cast once the plain window was chosen again";
  ExpectCalmHold(5000, 10000);
  EXPECT_EQ(Read(FishingHeld), FishingHold::None);
  // Once for the Start and once for each choice.
  EXPECT_EQ(fake::Calls("WindowProcessIntegrity("),
            (std::vector<std::string>{"WindowProcessIntegrity(0x7)", "WindowProcessIntegrity(0x8)",
                                      "WindowProcessIntegrity(0x7)"}));
}

// ---- a message refused ----

struct RefusalCase {
  const char* name;
  int mode;
  std::uint32_t error;
  const char* firstMessage;  // the cast's first message to the game
  bool held;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

const RefusalCase kRefusals[] = {
    {"Mode0_Sent", 0, platform::kAccessDenied, "SendWindowMessage(0x7, 0x100, 0x70, 0x0)", true},
    {"Mode1_Posted", 1, platform::kAccessDenied, "PostWindowMessage(0x7, 0x100, 0x70, 0x0)", true},
    {"Mode2_Posted", 2, platform::kAccessDenied, "PostWindowMessage(0x7, 0x100, 0x70, 0x0)", true},
    // No direct call on this system: posted as mode 1 posts.
    {"Mode4_Posted", 4, platform::kAccessDenied, "PostWindowMessage(0x7, 0x100, 0x70, 0x0)", true},
    {"Mode7_DigitSent", 7, platform::kAccessDenied,
     "SendWindowMessage(0x7, 0x100, 0x31, 0xFF000001)", true},
    // A window gone says nothing of levels: the game's end is found another way.
    {"WindowGone_Mode1", 1, kWindowGoneError, "PostWindowMessage(0x7, 0x100, 0x70, 0x0)", false},
};

class LoopRefused : public LoopFixture, public ::testing::WithParamInterface<RefusalCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, LoopRefused, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The levels unknown, so fishing starts; the game refuses the first cast's first
// message. Nothing more goes out, not even that key's release, and the loop holds
// calmly instead of trying again.
TEST_P(LoopRefused, AccessDenied_HoldsAfterTheFirstMessage_NoRetries) {
  const RefusalCase& c = GetParam();
  fake::SetKeyMode(c.mode);
  fake::SetMessageError(kGame, c.error);
  ShowPanel(false);
  FishingHold seen = FishingHold::None;
  fake::At(10000, [&seen] { seen = Read(FishingHeld); });
  StartFishing();
  RunUntil(20000);

  const std::vector<fake::Call> inputs = Inputs();
  ASSERT_FALSE(inputs.empty());
  EXPECT_EQ(inputs.front().what, c.firstMessage);
  if (c.held) {
    EXPECT_EQ(seen, FishingHold::GameElevated);
    EXPECT_EQ(inputs.size(), 1u) << inputs.back().what << " at " << inputs.back().at;
    for (const fake::Call& r : ScreenReads()) EXPECT_EQ(r.at, 0) << r.what;
    ExpectCalmHold(1000, 20000);
  } else {
    // Casts go on as ever, both messages each (until ten casts open no window).
    EXPECT_NE(seen, FishingHold::GameElevated);
    ASSERT_GE(inputs.size(), 2u * 5u);
    EXPECT_EQ(inputs[1].what, "PostWindowMessage(0x7, 0x101, 0x70, 0x0)");
  }
}

// The hold lasts until the player acts: another window chosen fishes on; a new
// Start on the same game tries once more, and holds again.
TEST_F(LoopFixture, AccessDenied_AnotherWindowChosen_FishesOn) {
  fake::SetMessageError(kGame, platform::kAccessDenied);
  ShowPanel(false);
  fake::At(5000, [] { Write(TargetWnd, kOtherGame); });
  StartFishing();
  RunUntil(8000);
  EXPECT_EQ(fake::Calls("PostWindowMessage(0x7,").size(), 1u);
  const std::vector<std::string> toOther = fake::Calls("PostWindowMessage(0x8, 0x100, 0x70");
  EXPECT_GE(toOther.size(), 2u);
  EXPECT_EQ(Read(FishingHeld), FishingHold::None);
}

TEST_F(LoopFixture, AccessDenied_StopAndStartAgain_OneMoreTry) {
  fake::SetMessageError(kGame, platform::kAccessDenied);
  ShowPanel(false);
  fake::At(5000, [] { SetFishingOn(false); });
  // As Start leaves it: no hold, then fishing on.
  fake::At(8000, [] {
    Write(FishingHeld, FishingHold::None);
    SetFishingOn(true);
  });
  StartFishing();
  RunUntil(20000);
  const std::vector<fake::Call> inputs = Inputs();
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0].at, 0);
  EXPECT_GE(inputs[1].at, 8000);
  EXPECT_LE(inputs[1].at, 9000);
  EXPECT_EQ(Read(FishingHeld), FishingHold::GameElevated);
}

}  // namespace
