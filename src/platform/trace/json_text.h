#pragma once
// Minimal JSON text writing for the trace and logs, kept apart from the JSON parser so that
// writing a trace line costs no heavy header.
#include <cstdint>
#include <string>
#include <string_view>

namespace pf::jsontext {

/// Appends `s` as a quoted JSON string (UTF-8 passed through, control characters escaped).
void appendQuoted(std::string& out, std::string_view s);
/// Appends a number the shortest way that reads back the same (integers without ".0").
void appendNumber(std::string& out, double v);
void appendInteger(std::string& out, std::int64_t v);

}  // namespace pf::jsontext
