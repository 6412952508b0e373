// The window side's process-wide values: the main window, the fishing thread its
// creation started, and the windows behind the window list's entries. Only the
// window thread touches them.
#pragma once

#include "core/types.h"

class TTrawlex;
class TFishing;

constexpr int kWindowListSize = 31;

extern WindowHandle WindowList[kWindowListSize];
extern TTrawlex* MainWindow;
extern TFishing* FishingThread;
