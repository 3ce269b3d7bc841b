/*
 * Prints a log line to standard error if the echo settings allow, and passes it to the attached
 * trace.
 */
#include "platform/log/log.h"

#include <cstdio>

#include "platform/trace/trace.h"

namespace pf {

std::string_view Log::levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view text) {
  // Relies on LogLevel being declared from least to most severe.
  if (echo_ && level >= echoLevel_) {
    fmt::print(stderr, "[{}] {}\n", levelName(level), text);
  }
  if (trace_) trace_->line("log").str("level", levelName(level)).str("text", text);
}

}  // namespace pf
