// The Win32 bodies of the platform layer against a real screen and real threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <optional>

#include "platform/process_integrity.h"
#include "platform/screen.h"
#include "platform/thread.h"
#include "platform/window_handle_win.h"
#include "platform/window_messages.h"
#include "support/recording_window.h"
#include "support/wait_until.h"

namespace {

TEST(ScreenPixel, ReadsTheColourAWindowPainted) {
  RecordingWindow window;
  window.Open(L"painted", RECT{100, 100, 220, 160}, RGB(0x12, 0x9A, 0xE4));
  Color seen = 0;
  EXPECT_TRUE(WaitUntil(
      [&] {
        seen = platform::ReadScreenPixel({150, 130});
        return seen == RGB(0x12, 0x9A, 0xE4);
      },
      5000))
      << std::hex << "last read 0x" << seen;
  // Its corners too: the read is in desktop pixels.
  EXPECT_EQ(platform::ReadScreenPixel({100, 100}), RGB(0x12, 0x9A, 0xE4));
  EXPECT_EQ(platform::ReadScreenPixel({219, 159}), RGB(0x12, 0x9A, 0xE4));
}

TEST(ScreenPixel, OffTheScreenIsInvalid) {
  const int w = GetSystemMetrics(SM_CXSCREEN);
  const int h = GetSystemMetrics(SM_CYSCREEN);
  for (Point p :
       {Point{-1, 10}, Point{10, -1}, Point{w, 10}, Point{10, h}, Point{w + 500, h + 500}})
    EXPECT_EQ(platform::ReadScreenPixel(p), kInvalidColor) << p.x << "," << p.y;
}

TEST(WindowHandle, HighHandlesSignExtendInA64BitProcess_RealWindowsRoundTrip) {
  const std::uintptr_t wide =
      sizeof(void*) == 8 ? static_cast<std::uintptr_t>(0xFFFFFFFF80001234ull) : 0x80001234u;
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(ToHwnd(0x80001234u)), wide);
  EXPECT_EQ(FromHwnd(reinterpret_cast<HWND>(wide)), 0x80001234u);
  EXPECT_EQ(ToHwnd(0), nullptr);

  RecordingWindow window;
  window.Open(L"handle", RECT{10, 10, 60, 60}, RGB(1, 2, 3));
  EXPECT_EQ(ToHwnd(FromHwnd(window.hwnd)), window.hwnd);
  EXPECT_TRUE(IsWindow(ToHwnd(FromHwnd(window.hwnd))));
}

// A window of this process has this process's level, whether the system keeps
// levels (Windows Vista and later, Wine) or not (Windows XP: unknown alike); a
// window that is gone has none.
TEST(IntegrityLevel, OwnWindowHasOwnLevel_GoneWindowNone) {
  RecordingWindow window;
  window.Open(L"level", RECT{10, 10, 60, 60}, RGB(1, 2, 3));
  const WindowHandle handle = FromHwnd(window.hwnd);
  const std::optional<platform::IntegrityLevel> own = platform::OwnIntegrity();
  EXPECT_EQ(platform::WindowProcessIntegrity(handle), own);
  if (own) std::printf("own integrity level 0x%X\n", static_cast<unsigned>(*own));
  window.Close();
  EXPECT_EQ(platform::WindowProcessIntegrity(handle), std::nullopt);
}

// A message the system took reports no error, even when the handler returns 0
// with an error left from before; one it refused reports the system's error.
TEST(WindowMessages, TakenGivesZero_RefusedGivesTheSystemsError) {
  RecordingWindow window;
  window.Open(L"messages", RECT{10, 10, 60, 60}, RGB(1, 2, 3));
  const WindowHandle handle = FromHwnd(window.hwnd);
  SetLastError(ERROR_ACCESS_DENIED);
  EXPECT_EQ(platform::SendWindowMessage(handle, WM_KEYDOWN, 0x70, 0), 0u);
  EXPECT_EQ(platform::PostWindowMessage(handle, WM_KEYUP, 0x70, 0), 0u);
  EXPECT_EQ(WaitForMessages(window, {WM_KEYDOWN, WM_KEYUP}, 2).size(), 2u);
  window.Close();
  EXPECT_EQ(platform::SendWindowMessage(handle, WM_KEYDOWN, 0x70, 0),
            static_cast<std::uint32_t>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(platform::PostWindowMessage(handle, WM_KEYDOWN, 0x70, 0),
            static_cast<std::uint32_t>(ERROR_INVALID_WINDOW_HANDLE));
}

struct Worker : TThread {
  std::atomic<bool>* ran;
  std::atomic<bool>* gone;
  std::atomic<DWORD>* threadId;
  void Execute() override {
    threadId->store(GetCurrentThreadId());
    ran->store(true);
    while (!Terminated()) Sleep(5);
  }
  ~Worker() override { gone->store(true); }
};

TEST(Thread, RunsOnlyAfterStart_EndsOnRequest_FreesItself) {
  std::atomic<bool> ran{false}, gone{false};
  std::atomic<DWORD> threadId{0};
  auto* w = new Worker;
  w->ran = &ran;
  w->gone = &gone;
  w->threadId = &threadId;
  w->FreeOnTerminate = true;
  Sleep(50);  // would have been long enough to run, had it not been suspended
  EXPECT_FALSE(ran.load());
  w->Start();
  ASSERT_TRUE(WaitUntil([&] { return ran.load(); }, 5000));
  EXPECT_NE(threadId.load(), GetCurrentThreadId());
  EXPECT_FALSE(gone.load());
  w->Terminate();
  EXPECT_TRUE(WaitUntil([&] { return gone.load(); }, 5000));
}

}  // namespace
