// The single-instance guard: the name it asks for, and when it reports the first copy.
#include "app/mutex.h"

#include <gtest/gtest.h>

#include "fake_instance_mutex.h"

namespace {

TEST(MutexSafeName, TurnsEveryBackslashIntoAnUnderscoreAndNothingElse) {
  // Backslashes are doubled by C++ escaping: the fifth name is really \a\\b\, six characters that
  // become the six of _a__b_.
  const struct {
    std::wstring name, safe;
  } cases[] = {
      {L"Trawlex.v.1.0", L"Trawlex.v.1.0"},
      {L"", L""},
      {L"\\", L"_"},
      {L"Global\\Trawlex", L"Global_Trawlex"},
      {L"\\a\\\\b\\", L"_a__b_"},
      {L"/slash:colon_under_", L"/slash:colon_under_"},
      {L"Клиенты С4\\С5\\С6", L"Клиенты С4_С5_С6"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MutexSafeName(c.name), c.safe) << testing::PrintToString(c.name);
    EXPECT_EQ(MutexSafeName(c.name).size(), c.name.size());
  }
}

// Each test starts with the fake's mutexes reset and InstanceMutex at zero.
class SingleInstance : public testing::Test {
 protected:
  void SetUp() override {
    fake::ResetMutexes();
    MutexInitialization();
  }
};

TEST_F(SingleInstance, FirstCopyRunsSecondNotUntilTheFirstHasClosedItsHandle) {
  EXPECT_EQ(InstanceMutex, 0u);
  ASSERT_TRUE(IsSingleInstance(L"Trawlex.v.1.0"));
  // Both copies share one global in this process, so the first handle is saved before the second
  // call overwrites it.
  const platform::MutexHandle first = InstanceMutex;
  EXPECT_NE(first, 0u);

  // A second copy: refused, yet it holds a handle that its end step closes.
  EXPECT_FALSE(IsSingleInstance(L"Trawlex.v.1.0"));
  EXPECT_NE(InstanceMutex, 0u);
  EXPECT_EQ(fake::OpenMutexHandles(L"Trawlex.v.1.0"), 2);
  MutexFinalization();
  // Closing the refused copy's handle must leave the first copy's guard in place.
  EXPECT_EQ(fake::OpenMutexHandles(L"Trawlex.v.1.0"), 1);

  // The first copy ends; a later one runs normally.
  InstanceMutex = first;
  // Closes the saved handle, the last one open, which frees the name for the later copy.
  MutexFinalization();
  EXPECT_EQ(fake::OpenMutexHandles(L"Trawlex.v.1.0"), 0);
  MutexInitialization();
  EXPECT_TRUE(IsSingleInstance(L"Trawlex.v.1.0"));
  MutexFinalization();
}

TEST_F(SingleInstance, BackslashesNameTheSameGuardAsUnderscores) {
  ASSERT_TRUE(IsSingleInstance(L"a_b"));
  const platform::MutexHandle first = InstanceMutex;
  // The backslash becomes an underscore, so this asks for the a_b that is already held.
  EXPECT_FALSE(IsSingleInstance(L"a\\b"));
  MutexFinalization();
  InstanceMutex = first;
  MutexFinalization();
}

// A failed creation returns false just as a second copy does, but leaves InstanceMutex at zero,
// and the end step has to cope with that.
TEST_F(SingleInstance, AGuardThatCannotBeCreatedEndsTheProgramAndLeavesNothingToClose) {
  fake::SetMutexCreationFails(true);
  EXPECT_FALSE(IsSingleInstance(L"Trawlex.v.1.0"));
  EXPECT_EQ(InstanceMutex, 0u);
  MutexFinalization();
  EXPECT_EQ(fake::OpenMutexHandles(L"Trawlex.v.1.0"), 0);
}

}  // namespace
