// The event log: one line per event, "<ms since start> <event>", each flushed at
// once so a test can follow it while the pond runs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "pond_game.h"

namespace pond {

struct EventLog {
  std::FILE* file = nullptr;  // none: events are dropped
};

// Starts a fresh file at `path`, replacing any earlier one.
bool OpenLogFile(EventLog& log, const std::wstring& path);
void CloseLogFile(EventLog& log);

void LogEvent(EventLog& log, std::uint32_t ms, const std::string& event);
// Writes and clears the list.
void LogEvents(EventLog& log, std::uint32_t ms, Events& events);

}  // namespace pond
