#include "platform/analytics/event_json.h"

#include <fmt/format.h>

#include "platform/trace/json_text.h"

namespace pf::eventjson {

std::string noParams() { return "{}"; }

std::string textParam(std::string_view name, std::string_view text) {
  std::string out = "{";
  jsontext::appendQuoted(out, name);
  out += ':';
  jsontext::appendQuoted(out, text);
  out += '}';
  return out;
}

std::string numberParam(std::string_view name, double value) {
  std::string out = "{";
  jsontext::appendQuoted(out, name);
  out += ':';
  jsontext::appendNumber(out, value);
  out += '}';
  return out;
}

std::string textParams(const std::vector<AnalyticsParam>& params) {
  // A bundle holds one value per name: a repeated name replaces the earlier text, so that every
  // reader of the object sees the same thing whatever it does with repeated keys.
  std::string out = "{";
  bool first = true;
  for (std::size_t i = 0; i < params.size(); ++i) {
    bool seenBefore = false;
    for (std::size_t j = 0; j < i && !seenBefore; ++j) seenBefore = params[j].name == params[i].name;
    if (seenBefore) continue;
    const std::string* text = &params[i].text;
    for (std::size_t j = i + 1; j < params.size(); ++j)
      if (params[j].name == params[i].name) text = &params[j].text;
    if (!first) out += ',';
    first = false;
    jsontext::appendQuoted(out, params[i].name);
    out += ':';
    jsontext::appendQuoted(out, *text);
  }
  out += '}';
  return out;
}

std::string logLine(double realSeconds, std::uint64_t frame, std::string_view name, std::string_view params) {
  std::string out = fmt::format("{{\"t\":{:.3f},\"frame\":{},\"name\":", realSeconds, frame);
  jsontext::appendQuoted(out, name);
  out += ",\"params\":";
  out += params;
  out += '}';
  return out;
}

}  // namespace pf::eventjson
