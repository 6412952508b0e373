// The top-level windows of the desktop, for the list of windows to choose from.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/types.h"

// A window title is read into 256 characters, so at most this many are seen.
constexpr std::size_t kMaxTitleLength = 255;

struct TopLevelWindow {
  WindowHandle handle = 0;
  bool visible = false;
  WindowHandle owner = 0;  // 0: unowned
  // At most kMaxTitleLength characters; read only for visible, unowned windows
  // (the others are never listed), empty for the rest.
  std::wstring title;
};

namespace platform {

// Every top-level window of the Z-order that start belongs to, from the top down
// (from the first top-level window when start is 0).
std::vector<TopLevelWindow> TopLevelWindows(WindowHandle start);

}  // namespace platform
