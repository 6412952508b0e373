// Osprey.exe -<window> -<key>: sends the key's press and release to the window,
// returning once the window has handled each.
#include "key_sender_main.h"

int wmain(int argc, wchar_t** argv) { return RunKeySender(argc, argv, Delivery::Send); }
