#pragma once
// Reading JSON data files (scenes, levels, stories, the preference store) with one kind of
// message for every problem: the entry at fault, what was expected and what is there, as in
//
//     levels/level04.json: pieces[2].width: expected a number, got ""
//
// The parser's own failures (bad syntax, a number beyond a double such as 1e400) come back as a
// place in the text ("line 3, column 14") and a sentence; no nlohmann exception leaves a reader.
// Include this only in the loaders: it brings the JSON parser with it (the engine's JSON value).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/json.h"

namespace pf::jsonread {

using json = pf::Json;

/// A value as it appears in a file, cut to about 40 characters: `""`, `[]`, `"2"`, `1e10`.
std::string shown(const json& value);

/// Where and what for any exception of the JSON library raised while reading `text`:
/// "line 1, column 10: number 1e400 is out of range". `where` is set to the place ("top" when
/// the library gives none).
std::string describe(const json::exception& e, std::string_view text, std::string* where = nullptr);

struct ParseFailure {
  std::string where;  // "line L, column C"
  std::string what;   // "not valid JSON: ..." or "a number out of range: ..."
};

/// How deep lists and objects may nest in a data file (the game's deepest scene is about 40).
inline constexpr std::size_t kDeepestNesting = 256;

/// Parses a whole text. Never throws.
std::optional<json> parse(std::string_view text, ParseFailure& failure);

/// Checked conversions. Each gives nothing and sets `why` ("expected a number, got \"\"") when the
/// value is of the wrong type or out of the range given (both ends included).
std::optional<double> number(const json& value, double lowest, double highest, std::string& why);
/// A float that is finite and within ±`magnitude` (default: any finite float).
std::optional<float> finiteFloat(const json& value, std::string& why, float magnitude = 3.0e38f);
/// A whole number within [lowest, highest]; 2.0 is whole, 2.5 and "2" are not.
std::optional<std::int64_t> whole(const json& value, std::int64_t lowest, std::int64_t highest, std::string& why);
std::optional<int> wholeInt(const json& value, int lowest, int highest, std::string& why);
std::optional<std::string> text(const json& value, std::string& why);
std::optional<bool> flag(const json& value, std::string& why);

}  // namespace pf::jsonread
