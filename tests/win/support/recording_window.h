// A top-level window on a thread of its own that pumps its messages and records
// every keyboard and mouse-button message it receives: the stand-in for a game
// window in delivery tests.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "support/test_thread.h"

struct RecordedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct RecordingWindow {
  HWND hwnd = nullptr;

  // A borderless window filled with one colour, placed at rect (screen pixels).
  void Open(const std::wstring& title, RECT rect, COLORREF fill);
  void Close();
  ~RecordingWindow() { Close(); }

  std::vector<RecordedMessage> Messages();
  void Clear();

  // For the window procedure.
  void Record(UINT message, WPARAM wParam, LPARAM lParam);
  COLORREF fill = 0;

 private:
  TestThread thread_;
  TestMutex mutex_;
  std::vector<RecordedMessage> messages_;
};

// The messages recorded, keeping only those of the given kinds.
std::vector<RecordedMessage> Only(const std::vector<RecordedMessage>& all,
                                  std::initializer_list<UINT> kinds);

// Waits (bounded) until at least count messages of the given kinds have arrived
// at the window, and returns the messages of those kinds.
std::vector<RecordedMessage> WaitForMessages(RecordingWindow& window,
                                             std::initializer_list<UINT> kinds, std::size_t count,
                                             unsigned timeoutMs = 5000);
