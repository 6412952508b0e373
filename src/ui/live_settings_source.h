// The window's side of the live settings that the fishing thread reads
// (core/live_settings.h): what the window's thread keeps up to date for them.
#pragma once

#include <windows.h>

#include <string>

#include "core/types.h"

// Sent to the main window by a KeyMode read; the window answers the key-mode
// combo's selected index plus one, so the 0 that a send to a window that is gone
// returns reads as "no key mode".
constexpr UINT kKeyModeQuery = WM_APP + 1;

// The main window, once its controls exist; nullptr from its WM_DESTROY on, before
// any control goes, so no read touches a destroyed control.
void PublishMainWindow(HWND window);
void PublishOldClientMode(bool ticked);
// The caption of a click-point value label of the skill key (F1..F4).
void PublishClickPointCaption(GameKey key, bool isY, const std::wstring& caption);
