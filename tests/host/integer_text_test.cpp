// The pause edit's text as Start reads it: decimal or hexadecimal, else 1000 ms.
#include "core/integer_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
  const wchar_t* text;
  std::optional<std::int32_t> value;  // nothing: not a whole number
};

const Case kCases[] = {
    // Decimal, with blanks and a sign before it.
    {L"0", 0},
    {L"700", 700},
    {L"00012", 12},
    {L" -12", -12},
    {L"   +5", 5},
    {L"+5", 5},
    {L"-0", 0},
    {L"2147483647", 2147483647},
    {L"-2147483648", -2147483647 - 1},
    // Hexadecimal after each of its prefixes; the 32-bit pattern, so it may be negative.
    {L"$1F", 31},
    {L"$1f", 31},
    {L"0x10", 16},
    {L"0X10", 16},
    {L"x7fffffff", 2147483647},
    {L"X7FFFFFFF", 2147483647},
    {L"$80000000", -2147483647 - 1},
    {L"$FFFFFFFF", -1},
    {L"0x0000000000FF", 255},
    {L" $10", 16},
    {L"-$10", -16},
    {L"+0x10", 16},
    {L"-$80000000", -2147483647 - 1},
    // Not whole numbers.
    {L"", std::nullopt},
    {L" ", std::nullopt},
    {L"   ", std::nullopt},
    {L"-", std::nullopt},
    {L"+", std::nullopt},
    {L"- 5", std::nullopt},
    {L"--5", std::nullopt},
    {L"+-5", std::nullopt},
    {L"12a", std::nullopt},
    {L"12 ", std::nullopt},
    {L"\t12", std::nullopt},
    {L"\u00A012", std::nullopt},
    {L"1.5", std::nullopt},
    {L"1e3", std::nullopt},
    {L"\xFF11\xFF12", std::nullopt},  // full-width digits
    {L"2147483648", std::nullopt},
    {L"-2147483649", std::nullopt},
    {L"99999999999999999999", std::nullopt},
    {L"$", std::nullopt},
    {L"0x", std::nullopt},
    {L"x", std::nullopt},
    {L"$100000000", std::nullopt},
    {L"$1G", std::nullopt},
    {L"$-1", std::nullopt},
    {L"0x 1", std::nullopt},
    {L"$$1", std::nullopt},
    {L"\x0445"
     L"10",
     std::nullopt},  // Cyrillic kha, not x
    {L"0b101", std::nullopt},
};

TEST(ParseInt32Text, DecimalOrHexadecimal_AnythingElseFails) {
  for (const Case& c : kCases) {
    std::int32_t value = 12345;
    const bool ok = ParseInt32Text(c.text, value);
    const auto text = testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(ok, c.value.has_value()) << text;
    EXPECT_EQ(value, c.value.value_or(12345)) << text;
  }
}

TEST(SearchPauseFromText, TheValue_Or1000) {
  for (const Case& c : kCases)
    EXPECT_EQ(SearchPauseFromText(c.text), c.value.value_or(1000))
        << testing::PrintToString(std::wstring(c.text));
}

}  // namespace
