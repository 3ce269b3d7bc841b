/*
 * Builds one JSON object per line and hands it to a sink. Trace::line() returns a TraceLine whose
 * calls append fields to its text, and its destructor closes the object and passes it on. On the
 * trace's own thread the text goes straight to the sink; on another thread it is queued under a
 * mutex, and writeDeferred() later puts the brace and stamp in front and writes it.
 */
#include "platform/trace/trace.h"

#include <cstdio>
#include <fmt/format.h>
#include <memory>

#include "platform/time/time.h"
#include "platform/trace/json_text.h"

namespace pf {

TraceLine::TraceLine(Trace* trace, std::string_view kind, bool deferred) : trace_(trace), deferred_(deferred) {
  if (!trace_) return;
  text_.reserve(96);
  // A deferred line gets its opening brace and stamp when it is written.
  if (!deferred_) {
    text_ += '{';
    trace_->stamp(text_);
  }
  // The leading comma follows the stamp, which is already in front or is put there by
  // writeDeferred().
  text_ += ",\"kind\":";
  jsontext::appendQuoted(text_, kind);
}

TraceLine::~TraceLine() {
  if (!trace_) return;
  text_ += '}';
  if (deferred_) {
    trace_->defer(std::move(text_));
  } else {
    trace_->write(text_);
  }
}

void TraceLine::key(std::string_view k) {
  text_ += ',';
  jsontext::appendQuoted(text_, k);
  text_ += ':';
}

TraceLine& TraceLine::str(std::string_view k, std::string_view value) {
  if (!trace_) return *this;
  key(k);
  jsontext::appendQuoted(text_, value);
  return *this;
}

TraceLine& TraceLine::num(std::string_view k, double value) {
  if (!trace_) return *this;
  key(k);
  jsontext::appendNumber(text_, value);
  return *this;
}

TraceLine& TraceLine::integer(std::string_view k, std::int64_t value) {
  if (!trace_) return *this;
  key(k);
  jsontext::appendInteger(text_, value);
  return *this;
}

TraceLine& TraceLine::boolean(std::string_view k, bool value) {
  if (!trace_) return *this;
  key(k);
  text_ += value ? "true" : "false";
  return *this;
}

TraceLine& TraceLine::raw(std::string_view k, std::string_view json) {
  if (!trace_) return *this;
  key(k);
  text_ += json;
  return *this;
}

Trace::Trace() : owner_(std::this_thread::get_id()) {}

TraceLine Trace::line(std::string_view kind) {
  // The sink and the clock are the own thread's: another thread only queues its line.
  if (std::this_thread::get_id() != owner_) return TraceLine(this, kind, true);
  // A null trace turns the calls on the line into no-ops. The line is built directly in the
  // caller's place, so its destructor writes it once.
  return TraceLine(enabled() ? this : nullptr, kind);
}

void Trace::defer(std::string body) {
  std::lock_guard lock(deferredMutex_);
  deferred_.push_back(std::move(body));
}

void Trace::writeDeferred() {
  std::vector<std::string> lines;
  {
    // Swapped out before the sink is checked, so the queue empties even without one, and other
    // threads are not blocked while the sink runs.
    std::lock_guard lock(deferredMutex_);
    lines.swap(deferred_);
  }
  if (!sink_) return;
  std::string text;
  for (const std::string& body : lines) {
    text.clear();
    text += '{';
    stamp(text);
    text += body;
    sink_(text);
  }
}

void Trace::stamp(std::string& out) const {
  std::uint64_t frame = time_ ? time_->frame() : 0;
  double t = time_ ? time_->realtimeSinceStartup() : 0.0;
  // Frame 12 at 1.5 seconds gives "frame":12,"t":1.500 without braces.
  out += fmt::format("\"frame\":{},\"t\":{:.3f}", frame, t);
}

void Trace::write(std::string_view text) {
  if (sink_) sink_(text);
}

Trace::Sink fileTraceSink(const std::string& path, std::string& error) {
  std::FILE* f = nullptr;
  bool owned = true;
  if (path == "-") {
    f = stdout;
    owned = false;
  } else {
    f = std::fopen(path.c_str(), "w");
    if (!f) {
      error = fmt::format("cannot open trace file '{}' for writing", path);
      return {};
    }
  }
  auto closer = [owned](std::FILE* file) {
    if (owned) std::fclose(file);
  };
  std::shared_ptr<std::FILE> file(f, closer);
  // std::function needs a copyable callable, so the copies share the file and the last one to go
  // closes it; stdout stays open.
  return [file](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file.get());
    std::fputc('\n', file.get());
    std::fflush(file.get());
  };
}

}  // namespace pf
