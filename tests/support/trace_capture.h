#pragma once
// The trace and the log of a test of one service on its own (the preference store, the device),
// without the engine: every line is kept, parsed, for the test to look through.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"
#include "platform/trace/trace.h"

namespace testing_support {

/// Base of such fixtures: hand `log_` and `trace_` to the service under test. The log writes
/// into the trace without echoing to the terminal; a trace line that is not JSON fails the test.
class TraceCaptureTest : public ::testing::Test {
 protected:
  TraceCaptureTest();

  /// The trace lines of one kind, in the order written.
  std::vector<nlohmann::json> linesOf(std::string_view kind) const;
  /// The texts of the log lines at one level ("info", "warning", "error"), in the order written.
  std::vector<std::string> logs(std::string_view level) const;

  pf::Log log_;
  pf::Trace trace_;
  /// Every trace line so far; tests may clear it between steps.
  std::vector<nlohmann::json> lines_;
};

}  // namespace testing_support
