/*
 * Builds JSON values by appending to the caller's string, so the pieces of one line share a
 * buffer.
 */
#include "platform/trace/json_text.h"

#include <cmath>
#include <fmt/format.h>

namespace pf::jsontext {

void appendQuoted(std::string& out, std::string_view s) {
  out.push_back('"');
  // Unsigned, or UTF-8 bytes from 0x80 up could be negative and be escaped as control characters.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += fmt::format("\\u{:04x}", c);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

void appendNumber(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";  // JSON has no infinities; a reader sees "no value"
    return;
  }
  // 3.0 is written as 3 and 2.5 as 2.5; the bound keeps the cast within int64 range.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    appendInteger(out, static_cast<std::int64_t>(v));
    return;
  }
  out += fmt::format("{}", v);
}

void appendInteger(std::string& out, std::int64_t v) { out += fmt::format("{}", v); }

}  // namespace pf::jsontext
