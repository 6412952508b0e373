// Settings the fishing thread reads straight from the main window's controls,
// afresh at every use. While no window exists they give the "no window" values:
// old-client mode off, no key mode (-1), click points "0".
#pragma once

#include <string>

#include "core/types.h"

// The old-client box is ticked.
bool OldClientMode();

// Index of the selected key mode, 0..8, or -1 while none is selected.
int KeyMode();

// The captions of a skill's two click-point labels, as the window shows them.
struct ClickPointText {
  std::wstring x;
  std::wstring y;
};

// Click point of F1..F4; the caller converts the text.
ClickPointText ClickPoint(GameKey key);
