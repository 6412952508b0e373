// The key senders' command line: exactly what Trawlex writes, nothing else.
#include "key_sender_command.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::wstring>;

// The rows include both ends of each accepted range: handles 0 and 4294967295, keys 1 and 254. The
// leading dash is a marker, not a minus sign, so -2147483649 must give 0x80000001, a value too
// large for a signed 32-bit number.
TEST(KeySenderCommand, ReadsTheHandleAndKeyTrawlexWrites) {
  struct {
    Args args;
    std::uint32_t window;
    std::uint32_t key;
  } const cases[] = {
      {{L"-0", L"-115"}, 0, 115},
      {{L"-4660", L"-112"}, 4660, 112},
      {{L"-2147483649", L"-1"}, 0x80000001u, 1},
      {{L"-4294967295", L"-254"}, 0xFFFFFFFFu, 254},
  };
  for (const auto& c : cases) {
    KeySenderCommand command;
    std::string error;
    // A refusal ends the whole test here and prints the parser's reason, so the fields are
    // compared only after a successful parse.
    ASSERT_TRUE(ParseKeySenderCommand(c.args, command, error)) << error;
    EXPECT_EQ(command.window, c.window);
    EXPECT_EQ(command.key, c.key);
  }
}

TEST(KeySenderCommand, RefusesABadCommandLineWithAOneLineReason) {
  // Exactly two arguments, each a dash and then decimal digits alone. 4294967296 is 2^32, one past
  // the largest handle, and keys 0 and 255 lie just outside 1 to 254.
  const Args cases[] = {
      {},
      {L"-4660"},
      {L"-4660", L"-112", L"-113"},
      {L"4660", L"-112"},
      {L"-4660", L"112"},
      {L"-", L"-112"},
      {L"-4660", L"-"},
      {L"--4660", L"-112"},
      {L"-+4660", L"-112"},
      {L"-0x1234", L"-112"},
      {L"-4294967296", L"-112"},
      {L"-4660", L"-0"},
      {L"-4660", L"-255"},
      {L"-4660", L"-F1"},
      {L"-4660 ", L"-112"},
  };
  for (const Args& args : cases) {
    KeySenderCommand command;
    std::string error;
    EXPECT_FALSE(ParseKeySenderCommand(args, command, error)) << testing::PrintToString(args);
    // The wording of the reason is left open; only its presence and the lack of a line break are
    // fixed.
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
