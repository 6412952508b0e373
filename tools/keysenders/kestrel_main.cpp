// Kestrel.exe -<window> -<key>: posts the key's press and release to the window.
#include "key_sender_main.h"

int wmain(int argc, wchar_t** argv) { return RunKeySender(argc, argv, Delivery::Post); }
