#pragma once
// The analytics layer: the game's own stand-in for an analytics SDK. It checks once, on a
// worker thread, that it can record events, and takes named events with no parameter, one text
// or floating-point parameter, or a list of named texts, from any thread.
//
// Every event goes to the trace ({"kind":"analytics","name":...,"params":{...}}) and is appended
// to <data folder>/analytics.jsonl as one JSON object a line:
//   {"t":12.350,"frame":741,"name":"LevelStart3","params":{}}
// where "t" is seconds of real time since start and "frame" the frame it was sent in (for a
// sender on another thread: the last frame the main thread began).
//
// Threads: events sent on the main thread are traced at once, in order, so headless traces stay
// the same run after run; those sent on other threads are traced at the start of the next frame
// (see trace.h). The log file is written at once, whatever the thread.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/analytics/dependency_status.h"
#include "platform/analytics/event_json.h"
#include "platform/analytics/line_log_file.h"
#include "platform/process/forked.h"

namespace pf {

class Log;
class Trace;

/// The layer's default application, handed out once the dependency check has succeeded.
struct AnalyticsApp {
  std::string name = "[DEFAULT]";
};

class Analytics {
 public:
  /// Runs on the check's worker thread with what the check found.
  using CheckDone = std::function<void(DependencyStatus)>;

  /// `log` and `trace` must outlive the service.
  Analytics(Log& log, Trace& trace);
  /// Waits for every dependency check still running (their completions run to the end).
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  /// Events are appended to `dataDir`/analytics.jsonl. Without a call (or with an empty folder)
  /// they go to the trace only. Main thread, before any event is sent.
  void open(const std::filesystem::path& dataDir);
  /// The log file, or empty.
  const std::filesystem::path& filePath() const { return file_.path(); }

  /// Checks, on a worker thread of its own, that the layer can record events (the log file can
  /// be opened), then calls `done` on that thread with the result. Any thread but a check's own
  /// completion. `done` must stay valid until it has run: see waitForChecks().
  void checkAndFixDependenciesAsync(CheckDone done);
  /// Makes every later check report `status` instead of looking (nullopt: look again), so that
  /// tests and tools can play a device on which the layer is missing.
  void setCheckResult(std::optional<DependencyStatus> status);
  /// Blocks until every check started so far has finished its completion. From a completion it
  /// waits for the other checks only.
  void waitForChecks();
  /// With this on, a check started in one frame has always finished by the start of the next
  /// (beginFrame waits for it), so its completion's lines land in the same frame every run.
  /// Headless engines turn it on.
  void setSettleChecksEachFrame(bool settle) { settleChecks_ = settle; }

  /// The default application; lives as long as the service.
  const AnalyticsApp& defaultApp() const { return app_; }

  /// Events, by name, from any thread.
  void logEvent(std::string_view name);
  void logEvent(std::string_view name, std::string_view paramName, std::string_view text);
  void logEvent(std::string_view name, std::string_view paramName, double value);
  void logEvent(std::string_view name, const std::vector<AnalyticsParam>& params);

  /// Engine only, main thread, at the start of every frame: the frame and the real time in
  /// seconds since start that events of this frame carry in the log file.
  void beginFrame(std::uint64_t frame, double realSeconds);

 private:
  void send(std::string_view name, const std::string& params);
  DependencyStatus runCheck();

  Log& log_;
  Trace& trace_;
  LineLogFile file_;
  AnalyticsApp app_;
  std::atomic<std::uint64_t> frame_{0};
  std::atomic<double> seconds_{0};
  bool settleChecks_ = false;
  std::mutex checksMutex_;  // guards the two below
  std::vector<std::thread> checks_;
  std::optional<DependencyStatus> forcedResult_;
  // A check's thread may be inside the allocator: a copy of the process is made only once every
  // check has finished (the copy has none of their threads).
  forked::InEveryCopy copies_{[this] { waitForChecks(); }, {}, {}};
};

}  // namespace pf
