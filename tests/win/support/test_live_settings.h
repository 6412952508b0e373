// Live settings that a Windows test sets, linked in place of the main window's.
#pragma once

#include <string>

#include "core/types.h"

namespace test_settings {

void SetOldClientMode(bool on);
void SetKeyMode(int mode);
void SetClickPoint(GameKey key, const std::wstring& x, const std::wstring& y);

}  // namespace test_settings
