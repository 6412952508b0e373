/*
 * Reads an integer from loosely typed text. Leading blanks are skipped and a sign noted, then a
 * prefix decides between the hexadecimal reader here and the strict decimal parser. The pause
 * lookup sits on top and puts a default in place of text that fails.
 */
#include "core/integer_text.h"

#include "core/decimal_text.h"

namespace {

bool HexDigit(wchar_t c, unsigned& digit) {
  if (c >= L'0' && c <= L'9') {
    digit = static_cast<unsigned>(c - L'0');
  } else if (c >= L'a' && c <= L'f') {
    digit = static_cast<unsigned>(c - L'a' + 10);
  } else if (c >= L'A' && c <= L'F') {
    digit = static_cast<unsigned>(c - L'A' + 10);
  } else {
    return false;
  }
  return true;
}

// One or more hexadecimal digits, at most 0xFFFFFFFF (leading zeros allowed).
bool ParseHex32(const std::wstring& digits, std::uint32_t& value) {
  if (digits.empty()) return false;
  std::uint32_t v = 0;
  for (wchar_t c : digits) {
    unsigned digit = 0;
    // Above 0x0FFFFFFF the top four bits are in use and the next shift would drop them; leading
    // zeros keep v at 0, so they may be of any number.
    if (!HexDigit(c, digit) || v > 0x0FFFFFFFu) return false;
    v = v << 4 | digit;
  }
  value = v;
  return true;
}

// Length of a hexadecimal prefix at the start of s, or 0.
std::size_t HexPrefix(const std::wstring& s) {
  if (!s.empty() && (s[0] == L'$' || s[0] == L'x' || s[0] == L'X')) return 1;
  if (s.size() >= 2 && s[0] == L'0' && (s[1] == L'x' || s[1] == L'X')) return 2;
  return 0;
}

}  // namespace

bool ParseInt32Text(const std::wstring& text, std::int32_t& value) {
  const std::size_t number = text.find_first_not_of(L' ');
  if (number == std::wstring::npos) return false;
  const bool negative = text[number] == L'-';
  const bool sign = negative || text[number] == L'+';
  const std::wstring unsignedPart = text.substr(number + (sign ? 1 : 0));
  if (const std::size_t prefix = HexPrefix(unsignedPart)) {
    std::uint32_t bits = 0;
    if (!ParseHex32(unsignedPart.substr(prefix), bits)) return false;
    // Unsigned arithmetic wraps, so "-$80000000" is the lowest value, not an overflow.
    value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
    return true;
  }
  // The sign is passed along, as the decimal parser picks its limit by it: -2147483648 fits,
  // 2147483648 does not.
  return ParseInt32Decimal(text.substr(number), value);
}

std::int32_t SearchPauseFromText(const std::wstring& text) {
  std::int32_t value = 0;
  // Only unreadable text gets the default; zero and negative numbers are returned as typed.
  return ParseInt32Text(text, value) ? value : kFallbackSearchPause;
}
