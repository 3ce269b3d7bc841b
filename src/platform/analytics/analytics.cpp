#include "platform/analytics/analytics.h"

#include <exception>
#include <system_error>

#include "platform/log/log.h"
#include "platform/trace/trace.h"

namespace pf {

Analytics::Analytics(Log& log, Trace& trace) : log_(log), trace_(trace), file_(log) {}

Analytics::~Analytics() { waitForChecks(); }

void Analytics::open(const std::filesystem::path& dataDir) {
  file_.setPath(dataDir.empty() ? std::filesystem::path() : dataDir / "analytics.jsonl");
}

void Analytics::setCheckResult(std::optional<DependencyStatus> status) {
  std::lock_guard lock(checksMutex_);
  forcedResult_ = status;
}

DependencyStatus Analytics::runCheck() {
  {
    std::lock_guard lock(checksMutex_);
    if (forcedResult_) return *forcedResult_;
  }
  // The one thing this layer depends on is a place to write. With no data folder it records
  // to the trace only, which is all a run without one asked for.
  if (file_.path().empty() || file_.open()) return DependencyStatus::Available;
  return DependencyStatus::UnavailablePermission;
}

void Analytics::checkAndFixDependenciesAsync(CheckDone done) {
  auto work = [this, done = std::move(done)] {
    DependencyStatus status = runCheck();
    if (!done) return;
    // An exception must not leave the worker: that would end the program.
    try {
      done(status);
    } catch (const std::exception& e) {
      log_.error("analytics: the dependency check's completion failed: {}", e.what());
    } catch (...) {
      log_.error("analytics: the dependency check's completion failed");
    }
  };
  std::lock_guard lock(checksMutex_);
  try {
    checks_.emplace_back(std::move(work));
  } catch (const std::system_error& e) {
    // No thread to be had: the check cannot run at all, and says so the way a check does.
    log_.error("analytics: cannot start the dependency check: {}", e.what());
  }
}

void Analytics::waitForChecks() {
  // A completion may start another check: keep going until none is left. A completion that
  // waits cannot wait for its own thread, which stays in the list for a later wait.
  const std::thread::id self = std::this_thread::get_id();
  for (;;) {
    std::vector<std::thread> running;
    {
      std::lock_guard lock(checksMutex_);
      running.swap(checks_);
    }
    bool joined = false;
    for (std::thread& t : running) {
      if (t.get_id() == self) {
        std::lock_guard lock(checksMutex_);
        checks_.push_back(std::move(t));
        continue;
      }
      t.join();
      joined = true;
    }
    if (!joined) return;
  }
}

void Analytics::beginFrame(std::uint64_t frame, double realSeconds) {
  if (settleChecks_) waitForChecks();
  frame_.store(frame, std::memory_order_relaxed);
  seconds_.store(realSeconds, std::memory_order_relaxed);
}

void Analytics::send(std::string_view name, const std::string& params) {
  trace_.line("analytics").str("name", name).raw("params", params);
  if (file_.path().empty()) return;
  file_.append(eventjson::logLine(seconds_.load(std::memory_order_relaxed), frame_.load(std::memory_order_relaxed),
                                  name, params));
}

void Analytics::logEvent(std::string_view name) { send(name, eventjson::noParams()); }

void Analytics::logEvent(std::string_view name, std::string_view paramName, std::string_view text) {
  send(name, eventjson::textParam(paramName, text));
}

void Analytics::logEvent(std::string_view name, std::string_view paramName, double value) {
  send(name, eventjson::numberParam(paramName, value));
}

void Analytics::logEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
  send(name, eventjson::textParams(params));
}

}  // namespace pf
