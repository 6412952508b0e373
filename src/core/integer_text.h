// Whole numbers as the user may type them into an edit: more lenient than
// decimal_text.h, as the pause edit of the main window accepts them.
#pragma once

#include <cstdint>
#include <string>

// Blanks (U+0020) first, then an optional '+' or '-', then either decimal digits
// within the signed 32-bit range, or a hexadecimal number after '$', 'x', 'X', "0x"
// or "0X" of at most 0xFFFFFFFF, taken as the 32-bit pattern (so "$FFFFFFFF" is -1);
// a '-' before it negates that. Nothing may follow the digits. False for anything
// else, value untouched.
bool ParseInt32Text(const std::wstring& text, std::int32_t& value);

// The pause between the two bar measurements, from the pause edit's text: its
// value, or 1000 ms when it is not a whole number.
constexpr std::int32_t kFallbackSearchPause = 1000;
std::int32_t SearchPauseFromText(const std::wstring& text);
