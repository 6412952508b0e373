// A short text that one thread writes and another reads without a lock: a
// sequence counter around the characters (odd while a write is under way), so a
// reader retries instead of seeing half of two texts.
#pragma once

#include <atomic>
#include <string>

struct CaptionCopy {
  static constexpr int kMaxLength = 31;
  std::atomic<unsigned> sequence{0};
  std::atomic<wchar_t> text[kMaxLength + 1] = {};
};

// One writer only (the window's thread). Longer texts are cut to kMaxLength.
void StoreCaption(CaptionCopy& copy, const std::wstring& text);
std::wstring LoadCaption(const CaptionCopy& copy);
