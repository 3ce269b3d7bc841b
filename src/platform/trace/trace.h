#pragma once
// The trace: one JSON object a line for everything the game did (see HARNESS.md). It is a
// contract read by tools outside the project: fields may be added, never renamed or dropped.
// Writing the trace never changes what the game does.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pf {

class Time;
class Trace;

/// One trace line under construction; written when it goes out of scope.
/// Fields come out in the order they are added, after "frame", "t" and "kind".
class TraceLine {
 public:
  TraceLine(Trace* trace, std::string_view kind);
  TraceLine(const TraceLine&) = delete;
  TraceLine& operator=(const TraceLine&) = delete;
  ~TraceLine();

  TraceLine& str(std::string_view key, std::string_view value);
  TraceLine& num(std::string_view key, double value);
  TraceLine& integer(std::string_view key, std::int64_t value);
  TraceLine& boolean(std::string_view key, bool value);
  /// Adds already-formed JSON text (an object or array) as the value of `key`.
  TraceLine& raw(std::string_view key, std::string_view json);

 private:
  void key(std::string_view k);
  Trace* trace_;  // null when tracing is off: every call is then a no-op
  std::string text_;
};

class Trace {
 public:
  /// Receives each finished line, without its newline.
  using Sink = std::function<void(std::string_view line)>;

  void setSink(Sink sink) { sink_ = std::move(sink); }
  bool enabled() const { return static_cast<bool>(sink_); }
  /// The clock that stamps lines with "frame" and "t". Without one both are 0.
  void setTime(const Time* time) { time_ = time; }

  /// Starts a line of the given kind. Use as `trace.line("pref").str("key", k).integer("value", v);`
  TraceLine line(std::string_view kind) { return TraceLine(enabled() ? this : nullptr, kind); }

 private:
  friend class TraceLine;
  void write(std::string_view text);
  void stamp(std::string& out) const;
  Sink sink_;
  const Time* time_ = nullptr;
};

/// A sink that writes lines to a file or standard output ("-"), flushing after every line so a
/// reader sees each one at once. Returns an empty sink and sets `error` when it cannot open.
Trace::Sink fileTraceSink(const std::string& path, std::string& error);

}  // namespace pf
