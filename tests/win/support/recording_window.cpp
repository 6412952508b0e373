/*
 * Shows a topmost window on a thread of its own and keeps the key and left button messages it
 * receives, in order of arrival. The window procedure runs on that thread and adds to messages_
 * through Record, while a test takes copies through Messages; the mutex guards the list between
 * them. Open must come before Close, which ends the message loop and joins the thread.
 */
#include "support/recording_window.h"

#include <algorithm>

#include "support/wait_until.h"

namespace {

constexpr wchar_t kClassName[] = L"TrawlexRecordingWindow";

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_NCCREATE has stored the pointer, and some messages arrive before that, hence the
  // checks of self below.
  auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
      // Goes on to DefWindowProcW, whose result lets the creation continue; returning 0 here would
      // cancel it.
      break;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      if (self) self->Record(message, wParam, lParam);
      // Recorded input skips the default handling, so Alt+F4, for one, does not close the window.
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      HBRUSH brush = CreateSolidBrush(self ? self->fill : 0);
      FillRect(dc, &ps.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterOnce() {
  // A class name can be registered only once per module, so later windows reuse the first
  // registration.
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

void RecordingWindow::Open(const std::wstring& title, RECT rect, COLORREF fillColor) {
  fill = fillColor;
  RegisterOnce();
  HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Windows delivers a window's messages to the thread that created it, so creation and message
  // loop share this one.
  thread_.Start([this, title, rect, created] {
    HWND h = CreateWindowExW(WS_EX_TOPMOST, kClassName, title.c_str(), WS_POPUP | WS_VISIBLE,
                             rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                             nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (h) UpdateWindow(h);
    hwnd = h;
    // Set after hwnd is stored, so Open returns with it readable, and set also when creation
    // failed, or Open would wait forever.
    SetEvent(created);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      // Makes WM_CHAR out of key presses, so one typed letter can be recorded as key down,
      // character and key up.
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  });
  WaitForSingleObject(created, INFINITE);
  CloseHandle(created);
}

void RecordingWindow::Close() {
  if (!thread_.Joinable()) return;
  // Only the owning thread may destroy a window, so it is asked by message.
  if (hwnd) PostMessageW(hwnd, WM_CLOSE, 0, 0);
  thread_.Join();
  hwnd = nullptr;
}

void RecordingWindow::Record(UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard<TestMutex> lock(mutex_);
  messages_.push_back({message, wParam, lParam});
}

std::vector<RecordedMessage> RecordingWindow::Messages() {
  std::lock_guard<TestMutex> lock(mutex_);
  // The copy is made while the lock is held, so the caller can read it freely.
  return messages_;
}

void RecordingWindow::Clear() {
  std::lock_guard<TestMutex> lock(mutex_);
  messages_.clear();
}

std::vector<RecordedMessage> Only(const std::vector<RecordedMessage>& all,
                                  std::initializer_list<UINT> kinds) {
  std::vector<RecordedMessage> out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out), [&](const RecordedMessage& m) {
    return std::find(kinds.begin(), kinds.end(), m.message) != kinds.end();
  });
  return out;
}

std::vector<RecordedMessage> WaitForMessages(RecordingWindow& window,
                                             std::initializer_list<UINT> kinds, std::size_t count,
                                             unsigned timeoutMs) {
  std::vector<RecordedMessage> got;
  WaitUntil(
      [&] {
        got = Only(window.Messages(), kinds);
        return got.size() >= count;
      },
      timeoutMs);
  // After a timeout this holds fewer than count messages, so callers must check the size; it can
  // also hold more.
  return got;
}
