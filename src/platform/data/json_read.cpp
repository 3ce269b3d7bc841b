/*
 * Turns JSON text into values, and failures into short printable sentences. Parsing first scans
 * the nesting, then runs the library and passes its exceptions to describe(), which works out the
 * place in the text. The conversions check the type, then the range, and on failure return nothing
 * and quote the value in `why`; on success `why` is left untouched.
 */
#include "platform/data/json_read.h"

#include <cmath>
#include <fmt/format.h>

#include "platform/text/text_position.h"

namespace pf::jsonread {

namespace {

// "[json.exception.type_error.302] type must be number, but is string" without the id.
std::string_view withoutId(std::string_view what) {
  if (auto close = what.find("] "); what.starts_with("[json.exception") && close != what.npos) what.remove_prefix(close + 2);
  return what;
}

// Parser messages may quote the damaged bytes; messages stay printable text.
std::string printable(std::string_view text) {
  std::string out;
  // Read as unsigned so that bytes from 0x80 up do not turn negative. Each byte is escaped by
  // itself: a two-byte UTF-8 é becomes \xC3\xA9.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F) out.push_back(static_cast<char>(c));
    else out += fmt::format("\\x{:02X}", c);
  }
  return out;
}

std::string typeName(const json& value) {
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a text";
  if (value.is_boolean()) return "true or false";
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return "null";
}

}  // namespace

std::string shown(const json& value) {
  std::string s;
  try {
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default would throw.
    s = value.dump(-1, ' ', false, json::error_handler_t::replace);
  } catch (const json::exception&) {
    s = typeName(value);
  }
  // The cut comes before the escaping, so a text with escaped bytes can end up longer than 40. A
  // character split by the cut still prints, as its separate bytes.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return printable(s);
}

std::string describe(const json::exception& e, std::string_view text, std::string* where) {
  std::string place = "top";
  std::string what = printable(withoutId(e.what()));
  if (const auto* p = dynamic_cast<const json::parse_error*>(&e)) {
    // The library counts bytes from 1 and the place is looked up from 0. A count of 0 stays 0, as
    // subtracting would wrap round to a huge offset.
    place = lineAndColumn(text, p->byte == 0 ? 0 : p->byte - 1);
    what = "not valid JSON: " + what;
  } else if (e.id == 406) {
    // "number overflow parsing '1e400'": the library gives no place, so find the number itself.
    std::string_view w = withoutId(e.what());
    if (auto open = w.find('\''), close = w.rfind('\''); open != w.npos && close > open) {
      std::string_view token = w.substr(open + 1, close - open - 1);
      if (auto at = text.find(token); !token.empty() && at != text.npos) place = lineAndColumn(text, at);
      what = fmt::format("the number {} is beyond the range of a number", printable(token));
    }
  }
  // With `where` given, place and sentence are handed over separately; without it they are joined,
  // as in "top: ...".
  if (where) *where = place;
  return where ? what : place + ": " + what;
}

std::optional<json> parse(std::string_view text, ParseFailure& failure) {
  // Readers walk documents recursively: nesting is bounded before anything is built.
  std::size_t depth = 0;
  // Brackets inside a text must not count, so the scan follows quotes and escapes: in "a\"[" the
  // escaped quote does not end the text and the bracket is skipped.
  bool inText = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      // 256 levels pass; the 257th opening bracket is refused, and its own position is reported.
      if (++depth > kDeepestNesting) {
        failure.where = lineAndColumn(text, i);
        failure.what = fmt::format("lists and objects nested more than {} deep", kDeepestNesting);
        return std::nullopt;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket leaves the depth at 0, since the unsigned count would wrap round.
      // Such text is left for the parser below to refuse.
      --depth;
    }
  }
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    failure.what = describe(e, text, &failure.where);
    return std::nullopt;
  }
}

std::optional<double> number(const json& value, double lowest, double highest, std::string& why) {
  if (!value.is_number()) {
    why = "expected a number, got " + shown(value);
    return std::nullopt;
  }
  const double v = value.get<double>();
  // NaN compares false with both bounds and would slip through them, so it needs the test of its
  // own.
  if (!std::isfinite(v) || v < lowest || v > highest) {
    why = fmt::format("expected a number from {} to {}, got {}", lowest, highest, shown(value));
    return std::nullopt;
  }
  return v;
}

std::optional<float> finiteFloat(const json& value, std::string& why, float magnitude) {
  auto v = number(value, -static_cast<double>(magnitude), static_cast<double>(magnitude), why);
  if (!v) return std::nullopt;
  // The bound is itself a float, so a finite `magnitude` means the narrowing cannot overflow to
  // infinity.
  return static_cast<float>(*v);
}

std::optional<std::int64_t> whole(const json& value, std::int64_t lowest, std::int64_t highest, std::string& why) {
  auto range = [&] {
    why = fmt::format("expected a whole number from {} to {}, got {}", lowest, highest, shown(value));
    return std::nullopt;
  };
  // Unsigned comes first because is_number_integer() is also true for it, and a value above the
  // signed maximum would turn negative if read as signed.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    // A negative `highest` is tested before its cast: -1 would become the largest unsigned number
    // and let everything through. Once v is no greater than `highest` it fits a signed number, so
    // it can be compared with `lowest`.
    if (highest < 0 || v > static_cast<std::uint64_t>(highest) || static_cast<std::int64_t>(v) < lowest) return range();
    return static_cast<std::int64_t>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v < lowest || v > highest) return range();
    return v;
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // A whole number may be written with a fraction or an exponent: 2.0 and 1e3 equal their floor
    // and pass, 2.5 does not.
    if (!std::isfinite(d) || d != std::floor(d)) {
      why = "expected a whole number, got " + shown(value);
      return std::nullopt;
    }
    // Compared as doubles before any conversion: 1e10 is refused, never cast.
    if (d < static_cast<double>(lowest) || d > static_cast<double>(highest)) return range();
    return static_cast<std::int64_t>(d);
  }
  why = "expected a whole number, got " + shown(value);
  return std::nullopt;
}

std::optional<int> wholeInt(const json& value, int lowest, int highest, std::string& why) {
  auto v = whole(value, lowest, highest, why);
  if (!v) return std::nullopt;
  // The bounds are ints, so whatever whole() accepts fits one.
  return static_cast<int>(*v);
}

std::optional<std::string> text(const json& value, std::string& why) {
  if (!value.is_string()) {
    why = "expected a text, got " + shown(value);
    return std::nullopt;
  }
  return value.get<std::string>();
}

// Nothing is converted: 0, 1 and the text "true" are refused.
std::optional<bool> flag(const json& value, std::string& why) {
  if (!value.is_boolean()) {
    why = "expected true or false, got " + shown(value);
    return std::nullopt;
  }
  return value.get<bool>();
}

}  // namespace pf::jsonread
