// Key modes 5 and 6: a companion program delivers the key, one start per key.
#pragma once

#include <string>

#include "core/types.h"

constexpr wchar_t kPostingSender[] = L"Kestrel.exe";  // mode 5: posts the key pair
constexpr wchar_t kSendingSender[] = L"Osprey.exe";   // mode 6: sends it

// "<program> -<window> -<key>", the window in unsigned decimal.
std::wstring KeySenderCommandLine(const std::wstring& program, WindowHandle window, GameKey key);

// Starts the companion from this program's own folder, hidden, without waiting.
// A missing companion, or a folder that cannot be learnt, passes unnoticed.
void StartKeySender(const std::wstring& program, WindowHandle window, GameKey key);
