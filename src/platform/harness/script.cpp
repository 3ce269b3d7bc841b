/*
 * Turns script text into a list of checked commands, or into one error that names the first bad
 * line. parseScript cuts the text into lines, splits off the command word, finds its row in
 * kCommands and hands the remaining text to that row's parser, which answers with typed arguments
 * or nullopt. The parsers give no reason for a refusal; the message comes from the row's needs
 * text. Words are views into the caller's text while parsing runs, and what a command keeps is
 * copied into strings.
 */
#include "platform/harness/script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>

#include "platform/ads/ad_format.h"
#include "platform/time/ticks.h"

namespace pf {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

/// Splits off the first word; `rest` is what follows it, trimmed.
std::string_view firstWord(std::string_view s, std::string_view& rest) {
  s = trim(s);
  std::size_t end = 0;
  while (end < s.size() && !isBlank(s[end])) ++end;
  // At the end of the text substr(end) is legal and empty, so a lone word leaves an empty rest. "
  // tap 10 20 " gives "tap" and "10 20".
  rest = trim(s.substr(end));
  return s.substr(0, end);
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::string_view rest;
  // Passing rest as both arguments works because firstWord takes its input by value: the copy is
  // already made when the output is overwritten. An empty word means nothing is left.
  for (std::string_view w = firstWord(s, rest); !w.empty(); w = firstWord(rest, rest)) out.push_back(w);
  return out;
}

/// A finite decimal number, the whole word ("1e3" yes; "inf", "0x10", "1s" no).
std::optional<double> number(std::string_view w) {
  double value = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
  // from_chars stops without an error at the first character it can't use, so the end check is
  // what refuses "1s". It also reads "inf" and "nan" successfully, which leaves those to isfinite.
  // An empty word fails through ec.
  if (ec != std::errc{} || end != w.data() + w.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

template <class Int>
std::optional<Int> whole(std::string_view w) {
  Int value = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
  // A value too large for Int is an error here, not a wrap: 3000000000 is refused as a 32-bit int.
  // "1.5" and "1e3" stop early and fail the end check.
  if (ec != std::errc{} || end != w.data() + w.size()) return std::nullopt;
  return value;
}

/// A screen coordinate: finite, and near enough to the screen to stay finite as a float.
std::optional<float> pixel(std::string_view w) {
  auto v = number(w);
  // The range is tested on the double, before narrowing, so the cast to float can't overflow. Both
  // limits are themselves allowed.
  if (!v || *v < -kFarthestPixel || *v > kFarthestPixel) return std::nullopt;
  return static_cast<float>(*v);
}

using ArgsParser = std::optional<ScriptArgs> (*)(std::string_view rest);

/// The ad network named in a command.
bool adNet(std::string_view w) { return w == "mediation" || w == "backup"; }

/// An ad format by name, or `all` (-1); the backup network has its interstitial and rewarded
/// formats only.
std::optional<int> adFormat(std::string_view net, std::string_view w) {
  if (w == "all") return -1;
  auto f = ads::formatFromName(w);
  if (!f) return std::nullopt;
  if (net == "backup" && *f != ads::AdFormat::Interstitial && *f != ads::AdFormat::Rewarded) return std::nullopt;
  return static_cast<int>(*f);
}

std::optional<ScriptArgs> noArguments(std::string_view rest, ScriptArgs args) {
  if (!rest.empty()) return std::nullopt;
  return args;
}

struct CommandSpec {
  std::string_view name;
  /// False while the capability behind the command is not in the build: the language knows it,
  /// but a script using it is refused. Switching one on is this flag and nothing else.
  bool built;
  /// What the arguments must be, completing "<command> needs ...".
  std::string_view needs;
  // Receives the text after the command word, already trimmed. nullopt is its only way to refuse,
  // so needs has to cover each reason for doing so.
  ArgsParser parse;
};

// The array's length is deduced, so a new row needs no count. Names must be unique, because
// findCommand returns the first match. The lambdas capture nothing, which lets them convert to
// plain function pointers. Limits quoted in the needs texts are typed by hand and must follow the
// constants in script.h.
constexpr std::array kCommands{
    CommandSpec{"wait", true, "one number of seconds (0 to 86400)",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  auto w = words(rest);
                  if (w.size() != 1) return std::nullopt;
                  auto s = number(w[0]);
                  if (!s || *s < 0 || *s > kLongestWaitSeconds) return std::nullopt;
                  Ticks ticks = secondsToTicks(*s);
                  // Adding one tick less than a frame before the division rounds up: an exact
                  // multiple of a frame stays as it is, one tick more costs a whole further frame,
                  // and 0 seconds stays 0 frames.
                  return script::Wait{(ticks + kTicksPerFrame60 - 1) / kTicksPerFrame60};
                }},
    CommandSpec{"frames", true, "one whole number of frames (0 to 5184000)",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  auto w = words(rest);
                  if (w.size() != 1) return std::nullopt;
                  auto n = whole<std::int64_t>(w[0]);
                  if (!n || *n < 0 || *n > kLongestWaitFrames) return std::nullopt;
                  return script::Wait{*n};
                }},
    CommandSpec{"tap", true, "two numbers, the screen pixel X Y (each within 1000000 of 0)",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  auto w = words(rest);
                  if (w.size() != 2) return std::nullopt;
                  auto x = pixel(w[0]), y = pixel(w[1]);
                  if (!x || !y) return std::nullopt;
                  return script::Tap{{*x, *y}};
                }},
    CommandSpec{"tap-object", true, "an object name",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  if (rest.empty()) return std::nullopt;
                  return script::TapObject{std::string(rest)};
                }},
    CommandSpec{"drag", true, "five numbers, X1 Y1 X2 Y2 (each within 1000000 of 0) and seconds (0 to 86400)",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  auto w = words(rest);
                  if (w.size() != 5) return std::nullopt;
                  std::array<double, 5> v{};
                  for (std::size_t i = 0; i < v.size(); ++i) {
                    auto n = number(w[i]);
                    // The first four values are coordinates and share the pixel limit; the fifth
                    // is the duration, checked on its own after the loop. "drag 0 0 100 50 0.5"
                    // becomes a drag from (0, 0) to (100, 50) in half a second.
                    if (!n || (i < 4 && (*n < -kFarthestPixel || *n > kFarthestPixel))) return std::nullopt;
                    v[i] = *n;
                  }
                  if (v[4] < 0 || v[4] > kLongestWaitSeconds) return std::nullopt;
                  auto f = [](double d) { return static_cast<float>(d); };
                  return script::Drag{{f(v[0]), f(v[1])}, {f(v[2]), f(v[3])}, v[4]};
                }},
    CommandSpec{"play-solution", true, "no arguments",
                [](std::string_view rest) { return noArguments(rest, script::PlaySolution{}); }},
    CommandSpec{"set-pref", true, "a key and a whole number that fits 32 bits",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  auto w = words(rest);
                  if (w.size() != 2) return std::nullopt;
                  auto n = whole<int>(w[1]);
                  if (!n) return std::nullopt;
                  return script::SetPrefInt{std::string(w[0]), *n};
                }},
    CommandSpec{"set-pref-text", true, "a key and a text",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  std::string_view text;
                  // Only the key is split off, the remainder is the text: "greeting hello there"
                  // gives the key "greeting" and the text "hello there". A key alone is refused.
                  std::string_view key = firstWord(rest, text);
                  if (key.empty() || text.empty()) return std::nullopt;
                  return script::SetPrefText{std::string(key), std::string(text)};
                }},
    CommandSpec{"delete-pref", true, "one key",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  auto w = words(rest);
                  if (w.size() != 1) return std::nullopt;
                  return script::DeletePref{std::string(w[0])};
                }},
    CommandSpec{"app-pause", true, "no arguments",
                [](std::string_view rest) { return noArguments(rest, script::AppPause{true}); }},
    CommandSpec{"app-resume", true, "no arguments",
                [](std::string_view rest) { return noArguments(rest, script::AppPause{false}); }},
    CommandSpec{"focus-lost", true, "no arguments",
                [](std::string_view rest) { return noArguments(rest, script::Focus{false}); }},
    CommandSpec{"focus-gained", true, "no arguments",
                [](std::string_view rest) { return noArguments(rest, script::Focus{true}); }},
    CommandSpec{"network", true, "'on' or 'off'",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  // The whole remainder is compared, so "on now" and "On" are refused.
                  if (rest == "on") return script::Network{true};
                  if (rest == "off") return script::Network{false};
                  return std::nullopt;
                }},
    CommandSpec{"memory-available", true, "a whole number of MB (0 or more) or 'none'",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  // Two kinds of nullopt: here it is a value inside an accepted command, while a
                  // bare nullopt refuses the line.
                  if (rest == "none") return script::MemoryAvailable{std::nullopt};
                  auto n = whole<int>(rest);
                  if (!n || *n < 0) return std::nullopt;
                  return script::MemoryAvailable{*n};
                }},
    CommandSpec{"memory-total", true, "a whole number of MB (0 or more)",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  auto n = whole<int>(rest);
                  if (!n || *n < 0) return std::nullopt;
                  return script::MemoryTotal{*n};
                }},
    CommandSpec{"clock", true, "one number of seconds, like +3600 or -60 (within 10^12 of 0)",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  auto w = words(rest);
                  if (w.size() != 1) return std::nullopt;
                  // "+3600" loses its sign and parses as 3600. "+-5", "++5" and a lone "+" keep
                  // theirs, so number() refuses them; without the check on s[1], "+-5" would pass
                  // as -5.
                  std::string_view s = w[0];
                  // "+S" reads best for a jump ahead; from_chars takes no '+' of its own.
                  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
                  auto n = number(s);
                  if (!n || *n < -kLargestClockJumpSeconds || *n > kLargestClockJumpSeconds) return std::nullopt;
                  return script::Clock{*n};
                }},
    CommandSpec{"screenshot", true, "a file name",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  if (rest.empty()) return std::nullopt;
                  return script::Screenshot{std::string(rest)};
                }},
    CommandSpec{"back", true, "no arguments",
                [](std::string_view rest) { return noArguments(rest, script::Back{}); }},
    CommandSpec{"quit", true, "no arguments",
                [](std::string_view rest) { return noArguments(rest, script::Quit{}); }},
    CommandSpec{"ad-fill", true, "'mediation' or 'backup', a format (or 'all') and 'on' or 'off'",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  auto w = words(rest);
                  // The size check has to come first: it guards the indexing after it. Once the
                  // third word is known to be "on" or "off", comparing with "on" alone is enough
                  // below.
                  if (w.size() != 3 || !adNet(w[0]) || (w[2] != "on" && w[2] != "off")) return std::nullopt;
                  auto f = adFormat(w[0], w[1]);
                  if (!f) return std::nullopt;
                  return script::AdFill{*f, w[2] == "on", w[0] == "backup"};
                }},
    CommandSpec{"ad-latency", true, "'mediation' or 'backup', a format (or 'all') and seconds (0 or more)",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  auto w = words(rest);
                  if (w.size() != 3 || !adNet(w[0])) return std::nullopt;
                  auto f = adFormat(w[0], w[1]);
                  auto s = number(w[2]);
                  // Latency has no ceiling beyond being finite, unlike a wait. "ad-latency
                  // mediation all 2.5" gives format -1, 2.5 seconds and backup false.
                  if (!f || !s || *s < 0) return std::nullopt;
                  return script::AdLatency{*f, *s, w[0] == "backup"};
                }},
    CommandSpec{"ad-fail-next", true, "'mediation' or 'backup', 'load' or 'show', and a format (or 'all')",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  auto w = words(rest);
                  if (w.size() != 3 || !adNet(w[0]) || (w[1] != "load" && w[1] != "show")) return std::nullopt;
                  auto f = adFormat(w[0], w[2]);
                  if (!f) return std::nullopt;
                  return script::AdFailNext{w[1] == "show", *f, w[0] == "backup"};
                }},
    CommandSpec{"ad-init", true, "'mediation' or 'backup', and 'ok', 'fail' or 'hang'",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  auto w = words(rest);
                  if (w.size() != 2 || !adNet(w[0])) return std::nullopt;
                  const bool backup = w[0] == "backup";
                  if (w[1] == "ok") return script::AdInit{0, backup};
                  if (w[1] == "fail") return script::AdInit{1, backup};
                  if (w[1] == "hang") return script::AdInit{2, backup};
                  return std::nullopt;
                }},
    CommandSpec{"ad-consent", true, "'required', 'not-required' or 'error'",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  if (rest == "required") return script::AdConsent{0};
                  if (rest == "not-required") return script::AdConsent{1};
                  if (rest == "error") return script::AdConsent{2};
                  return std::nullopt;
                }},
    CommandSpec{"ad-reward-order", true, "'mediation' or 'backup', and 'earned-first' or 'closed-first'",
                [](std::string_view rest) -> std::optional<ScriptArgs> {
                  auto w = words(rest);
                  if (w.size() != 2 || !adNet(w[0])) return std::nullopt;
                  const bool backup = w[0] == "backup";
                  if (w[1] == "earned-first") return script::AdRewardOrder{false, backup};
                  if (w[1] == "closed-first") return script::AdRewardOrder{true, backup};
                  return std::nullopt;
                }},
    CommandSpec{"ad-watch", true, "no arguments",
                [](std::string_view rest) { return noArguments(rest, script::AdDismiss{true}); }},
    CommandSpec{"ad-close", true, "no arguments",
                [](std::string_view rest) { return noArguments(rest, script::AdDismiss{false}); }},
};

// Exact, case-sensitive match by linear search. The pointer goes into the static table, so it
// stays valid for the whole run; nullptr means the word is unknown.
const CommandSpec* findCommand(std::string_view name) {
  for (const CommandSpec& c : kCommands)
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace

std::string ScriptError::describe() const { return fmt::format("{}:{}: {}", source, line, message); }

CommandNames builtCommands() {
  CommandNames out;
  for (const CommandSpec& c : kCommands)
    if (c.built) out.emplace(c.name);
  return out;
}

ParsedScript parseScript(std::string_view text, std::string_view sourceName, const CommandNames& available) {
  ParsedScript out;
  auto fail = [&](int line, std::string message) {
    out.commands.clear();
    out.error = ScriptError{std::string(sourceName), line, std::move(message)};
    return out;
  };

  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // A byte order mark left in place would stick to the first word and make it an unknown command.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  int lineNumber = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the number matches the one an editor
    // shows.
    ++lineNumber;
    std::size_t newline = text.find('\n');
    // Without a newline, find gives npos and substr takes all that is left; the next step then
    // empties text and ends the loop. "back\nquit" is cut after 5 characters, then after 4.
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);

    std::string_view rest;
    std::string_view word = firstWord(line, rest);
    // Only a '#' at the start of the first word makes a comment; later in the line it is argument
    // text, as in "screenshot shot#1".
    if (word.empty() || word.front() == '#') continue;

    const CommandSpec* spec = findCommand(word);
    if (!spec) return fail(lineNumber, fmt::format("unknown command '{}'", word));
    // Asked before the arguments are parsed, so a command that isn't available is reported as such
    // even when its arguments are wrong too. Only the caller's set counts here; the built flag
    // matters through builtCommands.
    if (!available.contains(word)) return fail(lineNumber, fmt::format("{} is not supported yet", word));
    std::optional<ScriptArgs> args = spec->parse(rest);
    if (!args) {
      // "network maybe" gives "network needs 'on' or 'off', got 'maybe'"; with nothing after the
      // word it ends in "got nothing".
      std::string got = rest.empty() ? std::string("nothing") : fmt::format("'{}'", rest);
      return fail(lineNumber, fmt::format("{} needs {}, got {}", word, spec->needs, got));
    }
    out.commands.push_back(ScriptCommand{lineNumber, std::string(word), std::move(*args)});
  }
  return out;
}

}  // namespace pf
