// Whole numbers written in decimal, as the click-point captions and the key
// senders' command lines carry them. Strict: no blanks, no hexadecimal, nothing
// after the digits, so a text that is not a number is told apart from one that is.
#pragma once

#include <cstdint>
#include <string>

// One or more ASCII digits (leading zeros allowed) whose value is at most limit.
bool ParseUnsignedDecimal(const std::wstring& text, std::uint64_t limit, std::uint64_t& value);

// An optional '+' or '-', then digits, within the signed 32-bit range.
bool ParseInt32Decimal(const std::wstring& text, std::int32_t& value);

// value in decimal, with a minus sign when negative: what a caption shows.
std::wstring DecimalText(std::int32_t value);
