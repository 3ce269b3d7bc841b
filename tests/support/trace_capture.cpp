/*
 * Routes a log into a trace and the trace into `lines_`, which the two queries filter; `logs`
 * narrows down what `linesOf("log")` returns.
 */
#include "support/trace_capture.h"

namespace testing_support {

TraceCaptureTest::TraceCaptureTest() {
  log_.setEcho(false);
  log_.attachTrace(&trace_);
  trace_.setSink([this](std::string_view line) {
    // Parsing without exceptions yields a discarded value for bad text, so the failure can quote
    // the line.
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded()) ADD_FAILURE() << "trace line is not JSON: " << line;
    lines_.push_back(parsed);
  });
}

std::vector<nlohmann::json> TraceCaptureTest::linesOf(std::string_view kind) const {
  std::vector<nlohmann::json> out;
  for (const nlohmann::json& line : lines_) {
    if (line["kind"] == kind) out.push_back(line);
  }
  return out;
}

std::vector<std::string> TraceCaptureTest::logs(std::string_view level) const {
  std::vector<std::string> out;
  for (const nlohmann::json& line : linesOf("log")) {
    if (line["level"] == level) out.push_back(line["text"]);
  }
  return out;
}

}  // namespace testing_support
