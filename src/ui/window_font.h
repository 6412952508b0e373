// The window's font: "MS Sans Serif", 8 point, or the nearest sans-serif face
// that has the Cyrillic letters the window shows.
#pragma once

#include <windows.h>

HFONT CreateWindowFont(UINT dpi, bool bold);
