// Osprey.exe -<window> -<key>: sends the key's press and release to the window,
// going on once the window has handled each, or after 3 s at most for each.
#include "key_sender_main.h"

int wmain(int argc, wchar_t** argv) { return RunKeySender(argc, argv, Delivery::Send); }
