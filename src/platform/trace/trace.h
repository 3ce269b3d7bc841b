#pragma once
// The trace: one JSON object a line for everything the game did (see HARNESS.md). It is a
// contract read by tools outside the project: fields may be added, never renamed or dropped.
// Writing the trace never changes what the game does.
//
// Threads: the trace belongs to the thread that made it (the engine's main thread), which alone
// calls its sink. A line finished on any other thread (an analytics callback, the log called from a
// worker) is held back and written, stamped with the frame it is written in, when the main thread
// calls writeDeferred(): the engine does so at the start of every frame. So lines of the main
// thread keep their order run after run, and nothing another thread does can tear a line.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace pf {

class Time;
class Trace;

/// One trace line under construction; written when it goes out of scope.
/// Fields come out in the order they are added, after "frame", "t" and "kind".
class TraceLine {
 public:
  /// `deferred`: the line is finished off the trace's own thread; it is stamped and written later.
  TraceLine(Trace* trace, std::string_view kind, bool deferred = false);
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
  bool deferred_ = false;
  std::string text_;
};

class Trace {
 public:
  /// Receives each finished line, without its newline.
  using Sink = std::function<void(std::string_view line)>;

  /// The calling thread becomes the trace's own thread.
  Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  /// Own thread only.
  void setSink(Sink sink) { sink_ = std::move(sink); }
  /// Own thread only.
  bool enabled() const { return static_cast<bool>(sink_); }
  /// The clock that stamps lines with "frame" and "t". Without one both are 0. Own thread only.
  void setTime(const Time* time) { time_ = time; }

  /// Starts a line of the given kind. Use as `trace.line("pref").str("key", k).integer("value", v);`
  /// Any thread; on another thread than the trace's own the line waits for writeDeferred().
  TraceLine line(std::string_view kind);

  /// Writes the lines other threads finished since the last call, in the order they were
  /// finished, each stamped with the current frame and time. Own thread only. Lines that find no
  /// sink are dropped.
  void writeDeferred();

 private:
  friend class TraceLine;
  void write(std::string_view text);
  void defer(std::string body);
  void stamp(std::string& out) const;
  Sink sink_;
  const Time* time_ = nullptr;
  std::thread::id owner_;
  std::mutex deferredMutex_;
  std::vector<std::string> deferred_;  // each line after its stamp: `,"kind":...}`
};

/// A sink that writes lines to a file or standard output ("-"), flushing after every line so a
/// reader sees each one at once. Returns an empty sink and sets `error` when it cannot open.
Trace::Sink fileTraceSink(const std::string& path, std::string& error);

}  // namespace pf
