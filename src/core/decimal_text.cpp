/*
 * Converts between decimal text and integers; the signed parser takes off one sign and leaves the
 * digits to the unsigned one, which writes its result only once the whole text has passed.
 */
#include "core/decimal_text.h"

bool ParseUnsignedDecimal(const std::wstring& text, std::uint64_t limit, std::uint64_t& value) {
  if (text.empty()) return false;
  std::uint64_t v = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    const unsigned digit = static_cast<unsigned>(c - L'0');
    // v * 10 + digit > limit, asked without overflowing.
    if (digit > limit || v > (limit - digit) / 10) return false;
    v = v * 10 + digit;
  }
  value = v;
  return true;
}

bool ParseInt32Decimal(const std::wstring& text, std::int32_t& value) {
  const bool negative = !text.empty() && text[0] == L'-';
  const bool sign = negative || (!text.empty() && text[0] == L'+');
  // The negative side reaches one further: -2147483648.
  const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
  std::uint64_t magnitude = 0;
  if (!ParseUnsignedDecimal(text.substr(sign ? 1 : 0), limit, magnitude)) return false;
  value = static_cast<std::int32_t>(negative ? 0 - magnitude : magnitude);
  return true;
}

std::wstring DecimalText(std::int32_t value) { return std::to_wstring(value); }
