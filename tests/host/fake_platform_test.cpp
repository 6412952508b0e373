// The fake itself: its clock, screen and log must be right for the other tests
// to mean anything.
#include "fake_platform.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/screen.h"
#include "platform/screen_capture.h"
#include "platform/thread.h"
#include "platform/timing.h"
#include "platform/window_messages.h"

namespace {

class FakePlatform : public ::testing::Test {
 protected:
  void SetUp() override { fake::Reset(); }
};

TEST_F(FakePlatform, Sleep_AdvancesTheClockAndRunsDueEventsInOrder) {
  std::vector<std::int64_t> seen;
  fake::At(250, [&] { seen.push_back(fake::Now()); });
  fake::At(100, [&] { seen.push_back(fake::Now()); });
  fake::At(301, [&] { seen.push_back(fake::Now()); });
  platform::Sleep(300);
  EXPECT_EQ(fake::Now(), 300);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{100, 250}));
  platform::Sleep(0);
  EXPECT_EQ(seen.size(), 2u);
  platform::Sleep(1);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{100, 250, 301}));
}

// Windows wakes a Sleep at its timer's next tick, 15.625 ms apart (109.375,
// 218.75, 234.375 ...); Sleep(0) only yields.
TEST_F(FakePlatform, WindowsTimer_EachPauseEndsAtTheTimersNextTick) {
  fake::SetSleepWakeUps(true, 0);
  const struct {
    std::uint32_t pause;
    std::int64_t wakesAt;
  } cases[] = {{100, 110}, {100, 219}, {0, 219}, {1, 235}, {15, 250}, {1000, 1250}, {3, 1266}};
  for (const auto& c : cases) {
    platform::Sleep(c.pause);
    EXPECT_EQ(fake::Now(), c.wakesAt) << "Sleep(" << c.pause << ")";
  }
}

TEST_F(FakePlatform, LateWakeUps_WithinTheirBound_AndTheSameForTheSameSeed) {
  std::vector<std::int64_t> first;
  for (int run = 0; run < 2; ++run) {
    fake::Reset();
    fake::SetSleepWakeUps(false, 120, 7);
    std::vector<std::int64_t> late;
    for (int i = 0; i < 200; ++i) {
      const std::int64_t before = fake::Now();
      platform::Sleep(100);
      late.push_back(fake::Now() - before - 100);
    }
    EXPECT_GE(*std::min_element(late.begin(), late.end()), 0);
    EXPECT_LE(*std::max_element(late.begin(), late.end()), 120);
    EXPECT_GT(*std::max_element(late.begin(), late.end()), 90);  // the bound is reached
    if (run == 0)
      first = late;
    else
      EXPECT_EQ(late, first);
  }
}

TEST_F(FakePlatform, EventMayScheduleAnotherDueInTheSameSleep) {
  int fired = 0;
  fake::At(10, [&] { fake::At(20, [&] { ++fired; }); });
  platform::Sleep(50);
  EXPECT_EQ(fired, 1);
}

TEST_F(FakePlatform, Screen_BackgroundPixelsAndOffScreenReads) {
  fake::SetScreenSize(640, 480);
  fake::SetBackground(0x112233);
  fake::SetRow({10, 20}, 3, 0xFCB300);
  EXPECT_EQ(platform::ReadScreenPixel({9, 20}), 0x112233u);
  EXPECT_EQ(platform::ReadScreenPixel({10, 20}), 0xFCB300u);
  EXPECT_EQ(platform::ReadScreenPixel({12, 20}), 0xFCB300u);
  EXPECT_EQ(platform::ReadScreenPixel({13, 20}), 0x112233u);
  for (Point off : {Point{-1, 0}, Point{0, -1}, Point{640, 0}, Point{0, 480}})
    EXPECT_EQ(platform::ReadScreenPixel(off), kInvalidColor);
  EXPECT_EQ(fake::ScreenReads(), 8u);
}

TEST_F(FakePlatform, RowAndScreenCopies_OneReadEach_AsPixelReadsSeeThem) {
  fake::SetScreenSize(640, 480);
  fake::SetBackground(0x112233);
  fake::SetRow({636, 20}, 3, 0xFCB300);
  Color row[6];
  platform::CaptureScreenRow({635, 20}, 6, row);
  EXPECT_EQ(std::vector<Color>(row, row + 6),
            (std::vector<Color>{0x112233, 0xFCB300, 0xFCB300, 0xFCB300, 0x112233, kInvalidColor}));
  ScreenImage image;
  platform::CaptureScreen({638, 19, 3, 2}, image);
  EXPECT_EQ(image.pixels, (std::vector<Color>{0x112233, 0x112233, kInvalidColor,  //
                                              0xFCB300, 0x112233, kInvalidColor}));
  EXPECT_EQ(fake::ScreenReads(), 2u);
}

TEST_F(FakePlatform, ScreenReadCost_ChargedOnTheClock_WhatFallsDueMeanwhileHappens) {
  fake::SetScreenReadCost(16);
  std::int64_t ranAt = -1;
  fake::At(20, [&] { ranAt = fake::Now(); });
  platform::ReadScreenPixel({1, 1});
  EXPECT_EQ(ranAt, -1);
  Color row[3];
  platform::CaptureScreenRow({1, 1}, 3, row);
  EXPECT_EQ(ranAt, 20);
  EXPECT_EQ(platform::MonotonicMs(), 32);
  EXPECT_EQ(fake::Now(), 32);
}

TEST_F(FakePlatform, OnPostedMessage_SeesEveryPostAfterItIsRecorded) {
  std::vector<std::string> seen;
  fake::OnPostedMessage([&](WindowHandle w, std::uint32_t m, std::uint32_t wp, std::uint32_t lp) {
    seen.push_back(std::to_string(w) + " " + std::to_string(m) + " " + std::to_string(wp) + " " +
                   std::to_string(lp) + " after " + std::to_string(fake::Log().size()));
  });
  platform::SendWindowMessage(7, 0x100, 0x70, 1);
  platform::PostWindowMessage(7, 0x100, 0x71, 2);
  EXPECT_EQ(seen, std::vector<std::string>{"7 256 113 2 after 2"});
}

TEST_F(FakePlatform, AfterReads_ChangesTheScreenBetweenTwoReads) {
  fake::SetPixel({1, 1}, 5);
  fake::AfterReads(2, [] { fake::SetPixel({1, 1}, 6); });
  EXPECT_EQ(platform::ReadScreenPixel({1, 1}), 5u);
  Color row[1];
  platform::CaptureScreenRow({1, 1}, 1, row);  // a copy counts as a read too
  EXPECT_EQ(row[0], 5u);
  EXPECT_EQ(platform::ReadScreenPixel({1, 1}), 6u);
}

TEST_F(FakePlatform, Log_RecordsCallsWithTheirVirtualTime) {
  platform::Sleep(40);
  platform::ReadScreenPixel({3, -4});
  const auto log = fake::Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].what, "Sleep(40)");
  EXPECT_EQ(log[0].at, 0);
  EXPECT_EQ(log[1].what, "ReadScreenPixel(3, -4)");
  EXPECT_EQ(log[1].at, 40);
  EXPECT_EQ(fake::Calls("Sleep"), (std::vector<std::string>{"Sleep(40)"}));
}

struct Counting : TThread {
  static inline int executed = 0;
  static inline int destroyed = 0;
  ~Counting() override { ++destroyed; }
  void Execute() override { ++executed; }
};

TEST_F(FakePlatform, Thread_RunsExecuteOnlyAfterStartAndFreesItself) {
  auto* t = new Counting;
  t->FreeOnTerminate = true;
  fake::WaitForThreads();
  EXPECT_EQ(Counting::executed, 0);
  t->Start();
  fake::WaitForThreads();
  EXPECT_EQ(Counting::executed, 1);
  EXPECT_EQ(Counting::destroyed, 1);
}

}  // namespace
