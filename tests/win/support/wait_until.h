// Bounded waiting on a condition, for tests that meet other threads or programs.
#pragma once

#include <functional>

// Polls cond every 10 ms, pumping this thread's messages meanwhile, until it holds
// or timeoutMs have passed. Returns whether it held.
bool WaitUntil(const std::function<bool()>& cond, unsigned timeoutMs);
