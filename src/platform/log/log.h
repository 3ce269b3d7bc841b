#pragma once
// The platform log: information, warnings and errors, to standard error and to the trace.
// Gameplay never throws to the player; it logs what went wrong, with where, and carries on.
//
// Any thread may write a line (an analytics completion does, on a worker): each line reaches
// standard error in one piece, and the trace holds lines of other threads until the start of the
// next frame (see trace.h). The setters are for setting up, on the main thread, before that.
#include <fmt/format.h>
#include <string>
#include <string_view>

namespace pf {

class Trace;

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }

  template <class... A>
  void info(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  void warning(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  void error(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

  void write(LogLevel level, std::string_view text);

  void attachTrace(Trace* trace) { trace_ = trace; }
  /// Whether lines are also printed to standard error (on by default).
  void setEcho(bool echo) { echo_ = echo; }
  /// Lowest level printed to standard error; the trace always gets every line.
  void setEchoLevel(LogLevel level) { echoLevel_ = level; }

  static std::string_view levelName(LogLevel level);

 private:
  Trace* trace_ = nullptr;
  bool echo_ = true;
  LogLevel echoLevel_ = LogLevel::Info;
};

}  // namespace pf
