// Measuring the fish HP bar.
#pragma once

#include <cstdint>
#include <optional>

#include "core/types.h"

// The pixel is of the current bar colour; an unreadable pixel never is.
bool IsBarColor(Color c);

// The run in row, the cap pixels that start at the bar's left end: the pixels of
// color counted from the left end on, up to cap. Nothing when the left end itself
// is not of color: the bar is lost. An unreadable pixel is never of bar colour.
std::optional<int> CountBarRun(const Color* row, std::int32_t cap, Color color);

// Measures the bar whose left end is at barLeftEnd in its current colour, up to
// BarRunCap pixels: the row is copied in one screen read, a whole measurement at
// one moment, and counted.
std::optional<int> MeasureBarRun(Point barLeftEnd);
