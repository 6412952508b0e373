// The live settings of a program that has no main window (yet).
#include "core/live_settings.h"

bool OldClientMode() { return false; }

int KeyMode() { return -1; }

ClickPointText ClickPoint(GameKey) { return {L"0", L"0"}; }
