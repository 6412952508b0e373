// The whole of a key sender but for how the messages travel.
#pragma once

enum class Delivery { Post, Send };

// Reads the command line, delivers WM_KEYDOWN then WM_KEYUP (wParam = key,
// lParam 0) to the window and returns the exit code: 0, or 2 on a bad command
// line (then nothing is delivered and one line goes to standard error).
int RunKeySender(int argc, wchar_t** argv, Delivery delivery);
