// The `boltfall` program: reads the command line and plays the game, in a window or headless,
// writing the trace. Exit status: 0 the run ended normally, 1 it failed, 2 bad command line or script.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "ads/TestingAdmobMediation.h"
#include "platform/engine.h"
#include "platform/harness/script.h"
#include "platform/process/forked.h"
#include "app/analytics_report.h"
#include "app/check_levels.h"
#include "app/game.h"
#include "app/run_game.h"
#include "app/level_report.h"
#include "app/solve_command.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Scene, seed and screen stay text here, so that play can check the whole of what was typed and
// word the error itself. content and dataDir are shared: subcommands bind their own options to the
// same fields.
struct Options {
  bool headless = false;
  std::string dataDir;
  std::string scene = "0";
  std::string script;
  std::string trace;
  std::string seed = "1";
  std::string screen = "720x1280";
  bool render = false;
  // Empty means that --content was not given; the subcommands then ask defaultContentDir, while
  // play hands the empty text on to runGame.
  std::string content;
};

struct ScreenSize {
  int width = 0, height = 0;
};

/// "WxH" with both sides positive whole numbers of pixels.
std::optional<ScreenSize> parseScreen(const std::string& text) {
  // The split is at the first x, so a second one lands in the height and fails its digit check:
  // 720x12x80 gives 720 and the refused 12x80.
  std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto side = [](const std::string& s) -> std::optional<int> {
    // At most six digits keep std::stoi within int, so it cannot throw; 999999 is the largest side
    // accepted, and a sign is refused as a non-digit.
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    int v = std::stoi(s);
    if (v <= 0) return std::nullopt;
    return v;
  };
  auto w = side(text.substr(0, x)), h = side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return ScreenSize{*w, *h};
}

/// A whole number of type Int, the whole text ("-1" is no seed; "7x" is no scene).
template <class Int>
std::optional<Int> wholeNumber(const std::string& text) {
  Int value = 0;
  // from_chars skips no blanks, takes no plus sign and takes a minus only for signed types; a
  // value too large for Int comes back as an error instead of wrapping. So -1 fails as
  // std::uint64_t but passes as int.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the text: 7x parses as 7 but leaves end at the x.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// The script's text from a file or, for "-", standard input; nullopt when it cannot be read.
std::optional<std::string> readScript(const std::string& path) {
  std::ostringstream text;
  if (path == "-") {
    text << std::cin.rdbuf();
    return text.str();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // An empty file gives an empty string, not nullopt: copying no characters marks only text as
  // failed, and str() still works.
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}

// Writes to stderr, so the message cannot mix with a trace sent to standard output, and returns
// the status so that callers can report and leave in one statement.
int usageError(const std::string& message) {
  fmt::print(stderr, "boltfall: {}\n", message);
  return kExitUsage;
}

// Runs the game itself, when no subcommand was named. The options are checked in the order screen,
// scene, seed, script, and the first bad one ends the program with status 2 before runGame is
// called.
int play(const Options& options) {
  auto screen = parseScreen(options.screen);
  if (!screen)
    return usageError(fmt::format("--screen needs WIDTHxHEIGHT in pixels, both above 0, got '{}'", options.screen));
  auto scene = wholeNumber<int>(options.scene);
  // wholeNumber<int> accepts -3, so the lower limit needs its own test; the unsigned seed below
  // needs none.
  if (!scene || *scene < 0)
    return usageError(fmt::format("--scene needs a build index, 0 or more, got '{}'", options.scene));
  auto seed = wholeNumber<std::uint64_t>(options.seed);
  if (!seed) return usageError(fmt::format("--seed needs a whole number, 0 or more, got '{}'", options.seed));

  boltfall::RunOptions run;
  run.headless = options.headless;
  run.render = options.render;
  run.dataDir = options.dataDir;
  run.contentDir = options.content;
  run.scene = *scene;
  run.seed = *seed;
  run.screenWidth = screen->width;
  run.screenHeight = screen->height;
  run.trace = options.trace;
  // The whole script is checked before anything runs, so a bad line leaves no trace and no data.
  if (!options.script.empty()) {
    // Standard input has no path, so the name stdin stands for it in the parser and in the run.
    run.scriptName = options.script == "-" ? "stdin" : options.script;
    auto text = readScript(options.script);
    if (!text) return usageError(fmt::format("cannot read script '{}'", options.script));
    pf::ParsedScript parsed = pf::parseScript(*text, run.scriptName);
    if (!parsed.ok()) return usageError(parsed.error->describe());
    run.commands = std::move(parsed.commands);
    // Kept apart from commands, so a script without a single command still counts as one given.
    run.scripted = true;
  }
  return boltfall::runGame(run);
}

}  // namespace

// CLI11 keeps references to the variables named in add_option and writes them during parse, so
// they must outlive it and hold the user's values only afterwards. Each subcommand then returns
// its own status; without one, play runs.
int main(int argc, char** argv) {
  CLI::App app{"Boltfall, a bolt-and-pieces puzzle game."};
  app.name("boltfall");
  Options options;
  app.add_flag("--headless", options.headless, "No window and no audio device; a fixed 60 frames a second");
  app.add_option("--data-dir", options.dataDir, "Folder of the preference store and the analytics log");
  app.add_option("--scene", options.scene, "Build index of the first scene");
  app.add_option("--script", options.script, "Script of what the player does ('-' reads standard input)");
  app.add_option("--trace", options.trace, "Where the trace goes, one JSON object a line ('-' is standard output)");
  app.add_option("--seed", options.seed, "Seed of every random draw");
  app.add_option("--screen", options.screen, "Screen size in pixels, WIDTHxHEIGHT");
  app.add_flag("--render", options.render, "Draw off screen when headless, so that `screenshot` works");
  app.add_option("--content", options.content, "Folder of the game's scenes and levels");
  // The flag writes straight to a variable outside Options, so play has nothing to pass on for it.
  app.add_flag("--ad-test-panel", TestingAdmobMediation::openAtStart,
               "Open the developer's ad test panel over the game (load and show every ad format by hand)");
  CLI::App* check = app.add_subcommand("check-levels", "Play every level's stored solution and check its file");
  check->add_option("--content", options.content, "Folder of the game's scenes and levels");
  std::vector<std::string> levelFiles;
  check->add_option("levels", levelFiles, "Level files to check instead of the build's levels");
  boltfall::ProofRules proofRules;
  int checkJobs = pf::forked::coresAvailable();
  check->add_option("--margin", proofRules.marginSeconds, "Seconds of the countdown the solver's line must leave");
  check->add_option("--no-dead-ends-through", proofRules.noDeadEndsThrough,
                    "Levels 1 to N may have no reachable dead end (0: not checked; 10 unless given)");
  check->add_option("--max-states", proofRules.maxStates, "Positions the full search of such a level may reach");
  check->add_flag("--replay-only", proofRules.replayOnly, "Replay the stored solutions; no solver proofs");
  int checkAsLevel = 0;
  // Takes effect only together with level files; checkLevels is not given the value.
  check->add_option("--as-level", checkAsLevel, "Prove level files under the rules of this level of the set");
  check->add_option("--jobs", checkJobs,
                    "Levels checked at once, and solver moves played at once over all of them (default: the cores available)");
  boltfall::SolveCommand solveArgs;
  // level-report starts this subcommand in fresh processes and spells out --json, --for-report,
  // --jobs, --max-states, --seconds and --content, so renaming one of them breaks solveAll.
  CLI::App* solve = app.add_subcommand("solve", "Search a level over the real board: fewest moves, dead ends, random play");
  solve->add_option("level", solveArgs.levels, "Level numbers, ranges (3-9) or level files; none: every level")->expected(0, -1);
  solve->add_option("--content", options.content, "Folder of the game's scenes and levels");
  solve->add_flag("--json", solveArgs.json, "JSON for tools instead of the table");
  solveArgs.options.jobs = pf::forked::coresAvailable();
  solve->add_option("--jobs", solveArgs.options.jobs, "Moves played at once, each in a copy of the game (default: the cores available)");
  solve->add_option("--playouts", solveArgs.options.playouts, "Random players on the finished search");
  solve->add_option("--bound", solveArgs.options.moveBound, "Stop lines longer than this many moves (0: explore all)");
  solve->add_flag("--first-win", solveArgs.options.firstWin, "Stop at the first cleared board: proof and a winning line only");
  solve->add_option("--slack", solveArgs.options.boundSlack, "Stop lines longer than the lower bound plus this many moves");
  solve->add_flag("--fine-poses", solveArgs.options.finePoses,
                  "Tell positions apart by how pieces on fewer than two bolts lie, to a few degrees (a larger search)");
  solve->add_option("--max-states", solveArgs.options.maxStates, "Positions the search may reach (a cap on its size)");
  solve->add_option("--seconds", solveArgs.options.maxSeconds,
                    "Safety limit: a search still running after this many seconds stops with an error");
  solve->add_flag("--for-report", solveArgs.forReport,
                  "Measure each level as level-report does: a capped full search, then a bounded proof line");
  boltfall::LevelReportOptions curveArgs;
  // The paths are read as plain strings and copied into curveArgs after parsing, so this default
  // replaces the one in LevelReportOptions.
  std::string curveFile = "level-curve.png";
  CLI::App* curve = app.add_subcommand("level-report", "Solve every level and draw the difficulty curve as a PNG");
  curve->add_option("--content", options.content, "Folder of the game's scenes and levels");
  curve->add_option("--out", curveFile, "The picture to write");
  curve->add_option("--jobs", curveArgs.jobs,
                    "Levels solved at once, and moves played at once over all of them (default: the cores available)");
  curve->add_option("--max-states", curveArgs.maxStates, "Positions a full search may reach");
  curve->add_option("--seconds", curveArgs.maxSeconds,
                    "Safety limit: a level's search still running after this many seconds fails with an error");
  std::string curveFrom, curveSave;
  curve->add_option("--from", curveFrom, "Draw the figures `solve --json` printed instead of solving");
  curve->add_option("--save-json", curveSave, "Also write the figures solved as JSON (for a later --from)");
  CLI::App* report = app.add_subcommand("analytics-report", "Print the level funnel of a data folder's analytics log");
  report->add_option("--data-dir", options.dataDir, "Folder of the preference store and the analytics log");

  try {
    // Both help exceptions derive from ParseError in CLI11, so they have to be caught before it;
    // otherwise --help would end as a usage error with status 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Goes through usageError and not app.exit, so that the status is 2 instead of one of CLI11's
    // own codes.
    return usageError(e.what());
  }

  try {
    // A subcommand that was given returns from its block, so play is reached only when there was
    // none.
    if (*check) {
      // --content comes first; defaultContentDir looks at $BOLTFALL_CONTENT and then near the
      // binary, and gives an empty path when there is no folder.
      auto dir = options.content.empty() ? boltfall::defaultContentDir() : std::filesystem::path(options.content);
      if (dir.empty()) {
        fmt::print(stderr, "boltfall: cannot find the game's content (share/boltfall/content beside the binary's "
                           "folder); name it with --content\n");
        return kExitFailure;
      }
      // A --jobs of 0 or less becomes 1 for this command, while for level-report it means the
      // available cores.
      if (!levelFiles.empty())
        return boltfall::checkLevelFiles(dir, std::vector<std::filesystem::path>(levelFiles.begin(), levelFiles.end()),
                                         std::cout, proofRules, std::max(1, checkJobs), checkAsLevel);
      return boltfall::checkLevels(dir, std::cout, proofRules, std::max(1, checkJobs));
    }
    if (*solve) {
      auto dir = options.content.empty() ? boltfall::defaultContentDir() : std::filesystem::path(options.content);
      return boltfall::runSolve(dir, solveArgs, std::cout, std::cerr);
    }
    if (*curve) {
      auto dir = options.content.empty() ? boltfall::defaultContentDir() : std::filesystem::path(options.content);
      curveArgs.picture = curveFile;
      // levelReport itself raises 0 to a single job, so the core count has to be filled in here.
      // With 8 jobs it solves four levels at once, each playing two moves at a time.
      curveArgs.jobs = curveArgs.jobs > 0 ? curveArgs.jobs : pf::forked::coresAvailable();
      curveArgs.from = curveFrom;
      curveArgs.saveJson = curveSave;
      return boltfall::levelReport(dir, curveArgs, std::cout, std::cerr);
    }
    if (*report) {
      auto dir = options.dataDir.empty() ? pf::defaultDataDir() : std::filesystem::path(options.dataDir);
      return boltfall::analyticsReport(dir, std::cout, std::cerr);
    }
    return play(options);
  } catch (const std::exception& e) {
    fmt::print(stderr, "boltfall: {}\n", e.what());
    return kExitFailure;
  }
}
