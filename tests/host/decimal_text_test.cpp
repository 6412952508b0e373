// Reading decimal numbers strictly, for click points and the key senders.
#include "core/decimal_text.h"

#include <gtest/gtest.h>

namespace {

// The range check goes by the value and not by the number of digits, so a long run of leading
// zeros still reads as 1. Both ends of the 32-bit range are accepted.
TEST(ParseInt32Decimal, AcceptsSignedDecimalWithinRange) {
  struct {
    const wchar_t* text;
    std::int32_t value;
  } const cases[] = {
      {L"0", 0},
      {L"-0", 0},
      {L"+7", 7},
      {L"007", 7},
      {L"-45", -45},
      {L"2147483647", 2147483647},
      {L"-2147483648", -2147483647 - 1},
      {L"000000000000000000001", 1},
  };
  for (const auto& c : cases) {
    // No row expects 12345, so a parse that returns true without storing its result fails the
    // second check.
    std::int32_t value = 12345;
    EXPECT_TRUE(ParseInt32Decimal(c.text, value)) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(value, c.value) << testing::PrintToString(std::wstring(c.text));
  }
}

TEST(ParseInt32Decimal, RejectsAnythingElse_LeavingTheValueAlone) {
  // U+0661 is a decimal digit in Unicode but not in ASCII, and it is refused. The last three are
  // plain digits out of range: one above the maximum, one below the minimum, and one too long even
  // for 64 bits.
  for (const wchar_t* text :
       {L"", L"-", L"+", L"+-1", L"--1", L" 1", L"1 ", L"1\t", L"0x1F", L"$1F", L"1.0", L"1e3",
        L"12a", L"\x0661", L"2147483648", L"-2147483649", L"99999999999999999999999"}) {
    std::int32_t value = 12345;
    EXPECT_FALSE(ParseInt32Decimal(text, value)) << testing::PrintToString(std::wstring(text));
    EXPECT_EQ(value, 12345);
  }
}

// The limit itself is allowed: 254 passes with limit 254, 255 does not. 2^64 must fail even with
// the largest limit, where a sum wrapped to 0 would pass.
TEST(ParseUnsignedDecimal, DigitsOnlyUpToTheLimit) {
  struct {
    const wchar_t* text;
    std::uint64_t limit;
    bool ok;
  } const cases[] = {
      {L"4294967295", 0xFFFFFFFFu, true},
      {L"4294967296", 0xFFFFFFFFu, false},
      {L"254", 254, true},
      {L"255", 254, false},
      {L"0", 0, true},
      {L"1", 0, false},
      {L"18446744073709551615", ~0ull, true},
      {L"18446744073709551616", ~0ull, false},
      {L"-1", 254, false},
      {L"+1", 254, false},
  };
  for (const auto& c : cases) {
    std::uint64_t value = 0;
    EXPECT_EQ(ParseUnsignedDecimal(c.text, c.limit, value), c.ok)
        << testing::PrintToString(std::wstring(c.text)) << " limit " << c.limit;
  }
}

TEST(DecimalText, SignedDecimal_MinusOnlyWhenNegative) {
  EXPECT_EQ(DecimalText(0), L"0");
  EXPECT_EQ(DecimalText(1920), L"1920");
  EXPECT_EQ(DecimalText(-5), L"-5");
  EXPECT_EQ(DecimalText(2147483647), L"2147483647");
  // Written as a subtraction because 2147483648 does not fit an int; for the same reason the
  // digits cannot come from negating the value in 32 bits.
  EXPECT_EQ(DecimalText(-2147483647 - 1), L"-2147483648");
  // What a caption shows reads back as the same point.
  for (std::int32_t v : {-1280, -1, 0, 1079}) {
    std::int32_t back = 0;
    EXPECT_TRUE(ParseInt32Decimal(DecimalText(v), back));
    EXPECT_EQ(back, v);
  }
}

}  // namespace
