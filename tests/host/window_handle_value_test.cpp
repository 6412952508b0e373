// Widening a 32-bit window handle to the pointer-sized value of a 64-bit process,
// and back.
#include "core/window_handle_value.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

static_assert(sizeof(std::uintptr_t) == 8, "these cases are those of a 64-bit process");

TEST(WindowHandleValue, Bit31SignExtends_RoundTripKeepsAll32Bits) {
  struct {
    WindowHandle handle;
    std::uintptr_t wide;
  } const cases[] = {
      {0x00000000u, 0x0000000000000000u},  // no window
      {0x00001234u, 0x0000000000001234u}, {0x7FFFFFFFu, 0x000000007FFFFFFFu},
      {0x80001234u, 0xFFFFFFFF80001234u}, {0x80000000u, 0xFFFFFFFF80000000u},
      {0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFu},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WidenWindowHandle(c.handle), c.wide) << std::hex << c.handle;
    EXPECT_EQ(NarrowWindowHandle(c.wide), c.handle) << std::hex << c.handle;
  }
}

}  // namespace
