// The whole of a key sender but for how the messages travel.
#pragma once

enum class Delivery { Post, Send };

// Reads the command line, delivers WM_KEYDOWN then WM_KEYUP (wParam = key,
// lParam 0) to the window and returns the exit code: 0, or 2 on a bad command
// line (then nothing is delivered and one line goes to standard error). Sending
// waits for a window that does not answer for a bounded time only.
int RunKeySender(int argc, wchar_t** argv, Delivery delivery);
