/*
 * Passes a text between threads by sequence counter: the writer makes it odd, stores the
 * characters, then makes it even again. The reader keeps its copy only if the counter was even
 * before and the same afterwards.
 */
#include "ui/caption_copy.h"

void StoreCaption(CaptionCopy& copy, const std::wstring& text) {
  const unsigned seq = copy.sequence.load(std::memory_order_relaxed);
  copy.sequence.store(seq + 1, std::memory_order_relaxed);
  // Keeps the odd count ahead of the characters: a reader that picks up a new character also finds
  // the count changed.
  std::atomic_thread_fence(std::memory_order_release);
  int i = 0;
  for (; i < CaptionCopy::kMaxLength && i < static_cast<int>(text.size()); ++i)
    copy.text[i].store(text[i], std::memory_order_relaxed);
  copy.text[i].store(L'\0', std::memory_order_relaxed);
  copy.sequence.store(seq + 2, std::memory_order_release);
}

std::wstring LoadCaption(const CaptionCopy& copy) {
  while (true) {
    const unsigned before = copy.sequence.load(std::memory_order_acquire);
    if (before & 1) continue;
    std::wstring text;
    for (int i = 0; i <= CaptionCopy::kMaxLength; ++i) {
      const wchar_t c = copy.text[i].load(std::memory_order_relaxed);
      if (c == L'\0') break;
      text.push_back(c);
    }
    // Holds the character loads before the second count read; 4 before and 6 after means the copy
    // is dropped.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (copy.sequence.load(std::memory_order_relaxed) == before) return text;
  }
}
