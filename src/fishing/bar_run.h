// Measuring the fish HP bar.
#pragma once

#include <optional>

#include "core/types.h"

// The pixel is of the current bar colour; an unreadable pixel never is.
bool IsBarColor(Color c);

// Counts the bar-coloured pixels from the bar's left end to the right, up to 211,
// re-reading the left end before every step. Nothing when the left end is lost.
std::optional<int> MeasureBarRun();
