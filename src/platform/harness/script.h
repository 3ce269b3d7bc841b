#pragma once
// A headless play script: one command a line, saying what the player or the device does between
// frames (see HARNESS.md for the language). The whole script is parsed before anything runs, so a
// typo on line 40 stops the run before line 1 has changed anything.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/vec.h"

namespace pf {

/// Ceilings of the script language: a wait, a frame count or a drag of more than a day of play
/// (86,400 s, 5,184,000 frames at 60 Hz), a pixel farther than 1,000,000 from the screen's corner
/// and a clock jump of more than 10^12 s are refused as bad lines (exit status 2), as are numbers
/// that are not finite: no run waits for years, overflows a frame count or taps at infinity.
inline constexpr double kLongestWaitSeconds = 86400;
inline constexpr std::int64_t kLongestWaitFrames = 86400 * 60;
inline constexpr double kFarthestPixel = 1.0e6;
inline constexpr double kLargestClockJumpSeconds = 1.0e12;

/// The arguments of each command, already checked and converted.
namespace script {
/// `wait S` and `frames N`: nothing happens for this many frames.
struct Wait { std::int64_t frames = 0; };
/// `tap X Y`: press on one frame, release on the next, at a screen pixel.
struct Tap { Vec2 at; };
/// `tap-object NAME`: tap where the first active object of that name is on screen.
struct TapObject { std::string name; };
/// `drag X1 Y1 X2 Y2 S`: press, move over `seconds` of real time, release.
struct Drag { Vec2 from, to; double seconds = 0; };
/// `play-solution`: the current level's stored solution, tapped move by move.
struct PlaySolution {};
/// `set-pref KEY N`.
struct SetPrefInt { std::string key; int value = 0; };
/// `set-pref-text KEY TEXT`.
struct SetPrefText { std::string key, value; };
/// `delete-pref KEY`.
struct DeletePref { std::string key; };
/// `app-pause` (true) / `app-resume` (false).
struct AppPause { bool paused = false; };
/// `focus-gained` (true) / `focus-lost` (false).
struct Focus { bool focused = false; };
/// `network on|off`.
struct Network { bool reachable = true; };
/// `memory-available MB|none`; nullopt removes the figure from the memory report.
struct MemoryAvailable { std::optional<int> megabytes; };
/// `memory-total MB`.
struct MemoryTotal { int megabytes = 0; };
/// `clock +S`: the device's local clock jumps by `seconds` (negative goes back).
struct Clock { double seconds = 0; };
/// `screenshot FILE`.
struct Screenshot { std::string file; };
/// `back`: the back action (Escape on a keyboard, a phone's back button) on one frame.
struct Back {};
/// `quit`: the application quits.
struct Quit {};
/// The stand-in ad networks. `format` is an index into ads::kFormatNames; -1 stands for `all`
/// (of the backup network: its interstitial and rewarded formats). `backup`: the command is for
/// the backup network.
/// Only the `mediation` network is built: a script naming `backup` is refused at parse time.
/// `ad-fill NET FORMAT on|off`.
struct AdFill { int format = -1; bool fill = true; bool backup = false; };
/// `ad-latency NET FORMAT S`.
struct AdLatency { int format = -1; double seconds = 0; bool backup = false; };
/// `ad-fail-next NET load|show FORMAT`.
struct AdFailNext { bool show = false; int format = -1; bool backup = false; };
/// `ad-init NET ok|fail|hang`: 0, 1, 2.
struct AdInit { int answer = 0; bool backup = false; };
/// `ad-consent required|not-required|error`: 0, 1, 2.
struct AdConsent { int answer = 0; };
/// `ad-reward-order NET earned-first|closed-first`: the order of the earned and closed events
/// of a rewarded ad watched to its end (the game's own addition to the language).
struct AdRewardOrder { bool closedFirst = false; bool backup = false; };
/// `ad-watch` (true) / `ad-close` (false).
struct AdDismiss { bool watch = false; };
}  // namespace script

using ScriptArgs = std::variant<script::Wait, script::Tap, script::TapObject, script::Drag, script::PlaySolution,
                                script::SetPrefInt, script::SetPrefText, script::DeletePref, script::AppPause,
                                script::Focus, script::Network, script::MemoryAvailable, script::MemoryTotal,
                                script::Clock, script::Screenshot, script::Back, script::Quit, script::AdFill,
                                script::AdLatency, script::AdFailNext, script::AdInit, script::AdConsent,
                                script::AdRewardOrder, script::AdDismiss>;

struct ScriptCommand {
  /// Line of the script the command was on, from 1.
  int line = 0;
  /// The command word as written ("wait", "tap-object", ...), for messages.
  std::string name;
  ScriptArgs args;
};

struct ScriptError {
  /// Where the script came from (a file name, "stdin"), as given to parseScript().
  std::string source;
  /// Line of the first bad command, from 1.
  int line = 0;
  /// What is wrong, without the place ("unknown command 'jump'").
  std::string message;
  /// "<source>:<line>: <message>", the form every script complaint takes.
  std::string describe() const;
};

struct ParsedScript {
  /// Every command in order; empty when there is an error.
  std::vector<ScriptCommand> commands;
  /// The first bad line, if any: then nothing of the script may run.
  std::optional<ScriptError> error;
  bool ok() const { return !error.has_value(); }
};

using CommandNames = std::set<std::string, std::less<>>;

/// The commands this build can carry out. The others the language knows (their capability is not
/// built yet) are rejected at parse time as "<command> is not supported yet".
CommandNames builtCommands();

/// Parses a whole script. Blank lines and lines whose first non-blank character is '#' are
/// skipped; a '\r' before the newline is ignored. Names and texts that run to the end of the line
/// (tap-object NAME, set-pref-text's TEXT, screenshot FILE) keep inner spaces but lose the
/// surrounding ones, and may not be empty. `wait S` becomes whole 60 Hz frames, rounded up after rounding S to the
/// engine's tick, so "wait 0.3" is exactly 18 frames. `available` lists the commands that may be
/// used; a known command outside it is an error. `sourceName` labels the error.
ParsedScript parseScript(std::string_view text, std::string_view sourceName,
                         const CommandNames& available = builtCommands());

}  // namespace pf
