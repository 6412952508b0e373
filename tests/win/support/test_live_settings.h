// Live settings that a Windows test sets, linked in place of the main window's.
#pragma once

#include <string>

#include "core/types.h"

namespace test_settings {

void SetOldClientMode(bool on);
void SetKeyMode(int mode);
// The point's captions, kept with the game window's client origin now, as Ctrl+A
// keeps them.
void SetClickPoint(GameKey key, const std::wstring& x, const std::wstring& y, WindowHandle game);

}  // namespace test_settings
