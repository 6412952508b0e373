// The key senders' command line: "-<window> -<key>", the window handle in
// unsigned decimal and the virtual key in decimal, as Trawlex writes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KeySenderCommand {
  std::uint32_t window = 0;  // the 32-bit handle value
  std::uint32_t key = 0;     // 1..254
};

// The arguments after the program name. On anything else than exactly the two
// expected ones, false and a one-line reason in error.
bool ParseKeySenderCommand(const std::vector<std::wstring>& args, KeySenderCommand& command,
                           std::string& error);
