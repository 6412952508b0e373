/* The program's version, in one place: the version resource and the window's
   caption both take it from here. Plain preprocessor text, since the resource
   compiler reads this file too. */
#pragma once

#define TRAWLEX_VERSION_MAJOR 1
#define TRAWLEX_VERSION_MINOR 3
#define TRAWLEX_VERSION_TEXT "1.3"
#define TRAWLEX_WIDEN2(s) L##s
#define TRAWLEX_WIDEN(s) TRAWLEX_WIDEN2(s)
#define TRAWLEX_VERSION_WTEXT TRAWLEX_WIDEN(TRAWLEX_VERSION_TEXT)
