// Bounded waiting on a condition, for tests that meet other threads or programs.
#pragma once

#include <windows.h>

#include <functional>

// Polls cond every 10 ms, pumping this thread's messages meanwhile, until it holds
// or timeoutMs have passed (lengthened where programs run slowly: WaitBound in
// the driver). Returns whether it held.
bool WaitUntil(const std::function<bool()>& cond, unsigned timeoutMs);

// Makes window the one in front, asking again while it waits (a request can lose
// to one still on its way). Whether it is in front at the bound.
bool BringToFront(HWND window, unsigned timeoutMs = 5000);
