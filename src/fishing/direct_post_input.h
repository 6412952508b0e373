// Key mode 4: the key pair posted by the kernel's own entry, where that is known
// to be sound, else posted as mode 1 does.
#pragma once

#include "core/types.h"
#include "fishing/key_message_pair.h"
#include "platform/direct_post.h"

// The fixed service number posts a message only on 32-bit Windows XP (NT 5.1,
// build 2600) in a 32-bit process; on any other build it names another kernel
// service. Only the kernel's true version counts, never the reported one.
bool DirectPostIsSafe(const platform::SystemInfo& system);

// WM_KEYDOWN then WM_KEYUP, wParam = key, lParam 0. Windows XP, where the direct
// call is made, has no integrity levels: nothing is refused there.
KeyDelivery DirectPostKeyPair(WindowHandle window, GameKey key);
