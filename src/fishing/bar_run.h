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

// The colours a reading of the bar tells apart. While a night fish deceives, the
// game draws its bar in another colour, which differs from client to client: a run
// of any other colour from the left end is that bar, but only where the empty part
// of the track follows it.
struct BarColors {
  Color bar = kInvalidColor;    // the bar's own colour
  Color track = kInvalidColor;  // the empty part of its track, as Start saw it
  Color panel = kInvalidColor;  // the fishing window under the watch pixel
  Color other = kInvalidColor;  // another colour this fight's bar was already read in
};

// The shared values a reading uses now, with the other colour a fight has learnt.
BarColors CurrentBarColors(Color other = kInvalidColor);

// A pixel at the left end that could begin a bar of another colour: readable and
// none of the colours that are never the bar.
bool MayBeOtherBarColor(Color c, const BarColors& colors);

struct BarReading {
  int length = 0;
  Color color = kInvalidColor;  // what the run was of
};

// The screen pixels at most that smoothing blends between two areas of the game
// on a display stretching it as much as a run cap of cap tells: none unstretched,
// 2 from 125% to 200%.
std::int32_t BlendPixels(std::int32_t cap);

// Reads the cap pixels of row from the bar's left end:
// - of the bar's own colour: that run, as CountBarRun counts it;
// - of another colour that may be a bar: its run, when the empty track follows it
//   right after it (past the blend a stretched display smooths in), or when it fills the cap in
//   a colour this fight's bar was already read in (a full bar shows no track);
// - else nothing: a window, a tooltip, the fishing window without the bar or closed.
std::optional<BarReading> ReadBarRow(const Color* row, std::int32_t cap, const BarColors& colors);

// Measures the bar whose left end is at barLeftEnd, up to BarRunCap pixels: the
// row is copied in one screen read, a whole measurement at one moment, and read.
std::optional<BarReading> MeasureBar(Point barLeftEnd, const BarColors& colors);

// The bar's length at barLeftEnd now, read with the shared colours alone.
std::optional<int> MeasureBarRun(Point barLeftEnd);

// At Start, with the bar in barColor at barLeftEnd, counted up to cap pixels: the
// colour of the empty part of its track, the first of two like pixels after the
// run (past a smoothed edge). kInvalidColor when the bar fills the cap or nothing
// after it agrees. One read of the screen.
Color TrackColorAfterBar(Point barLeftEnd, std::int32_t cap, Color barColor);
