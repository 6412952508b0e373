#include "pond_log.h"

namespace pond {

bool OpenLogFile(EventLog& log, const std::wstring& path) {
  // Binary, so lines end in a bare newline on every system.
  log.file = _wfopen(path.c_str(), L"wb");
  return log.file != nullptr;
}

void CloseLogFile(EventLog& log) {
  if (log.file) std::fclose(log.file);
  log.file = nullptr;
}

void LogEvent(EventLog& log, std::uint32_t ms, const std::string& event) {
  if (!log.file) return;
  std::fprintf(log.file, "%lu %s\n", static_cast<unsigned long>(ms), event.c_str());
  std::fflush(log.file);
}

void LogEvents(EventLog& log, std::uint32_t ms, Events& events) {
  for (const std::string& e : events) LogEvent(log, ms, e);
  events.clear();
}

}  // namespace pond
