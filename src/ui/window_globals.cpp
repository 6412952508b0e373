/*
 * These start zeroed or null, before any window or thread exists.
 */
#include "ui/window_globals.h"

WindowHandle WindowList[kWindowListSize] = {};
TTrawlex* MainWindow = nullptr;
TFishing* FishingThread = nullptr;
