#pragma once
// The JSON text of analytics events: their parameters, and the line an event leaves in the
// analytics log. Kept apart from the service so the format is one small, testable thing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

/// One named text parameter of an event.
struct AnalyticsParam {
  std::string name;
  std::string text;
};

namespace eventjson {

/// `{}`: an event without parameters.
std::string noParams();
/// `{"name":"text"}`.
std::string textParam(std::string_view name, std::string_view text);
/// `{"name":value}`; a value that is not finite is written as null.
std::string numberParam(std::string_view name, double value);
/// `{"a":"x","b":"y"}` in the order given; a name given twice keeps its last text, in its first place.
std::string textParams(const std::vector<AnalyticsParam>& params);

/// One line of the analytics log, without its newline:
/// `{"t":1.250,"frame":75,"name":"LevelStart3","params":{...}}`.
/// `realSeconds`: real time since start, written with three decimals; `params`: an object's text.
std::string logLine(double realSeconds, std::uint64_t frame, std::string_view name, std::string_view params);

}  // namespace eventjson
}  // namespace pf
