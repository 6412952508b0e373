/*
 * Accepts a command line only as a whole: the argument count is checked first, then the window,
 * then the key, and the first failure sets the error text and stops.
 */
#include "key_sender_command.h"

#include "core/decimal_text.h"

namespace {

constexpr std::uint64_t kLargestHandle = 0xFFFFFFFFu;
constexpr std::uint64_t kLargestKey = 254;

// "-" and then the digits of a number up to limit.
bool ParseDashNumber(const std::wstring& arg, std::uint64_t limit, std::uint64_t& value) {
  return arg.size() > 1 && arg[0] == L'-' && ParseUnsignedDecimal(arg.substr(1), limit, value);
}

}  // namespace

bool ParseKeySenderCommand(const std::vector<std::wstring>& args, KeySenderCommand& command,
                           std::string& error) {
  if (args.size() != 2) {
    error = "expected exactly two arguments, -<window handle> -<virtual key>";
    return false;
  }
  std::uint64_t window = 0;
  std::uint64_t key = 0;
  if (!ParseDashNumber(args[0], kLargestHandle, window)) {
    error = "the window handle must be '-' and an unsigned decimal number below 2^32";
    return false;
  }
  // The limit bounds the number only from above, so zero needs its own test here; a window of 0
  // passes.
  if (!ParseDashNumber(args[1], kLargestKey, key) || key == 0) {
    error = "the virtual key must be '-' and a decimal number from 1 to 254";
    return false;
  }
  // Written only after both checks, so a failed call leaves command untouched.
  command.window = static_cast<std::uint32_t>(window);
  command.key = static_cast<std::uint32_t>(key);
  return true;
}
