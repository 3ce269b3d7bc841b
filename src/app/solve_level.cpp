#include "app/solve_level.h"

#include <chrono>
#include <cstdlib>
#include <fmt/format.h>
#include <unistd.h>

#include "hud/Timer.h"
#include "hud/UIManager.h"
#include "platform/engine.h"
#include "platform/harness/runner.h"
#include "platform/scene/scene_manager.h"
#include "puzzle/GameManager.h"
#include "puzzle/TouchDrop.h"
#include "puzzle/level/level_source.h"
#include "puzzle/solver/board_reading.h"
#include "puzzle/solver/move_play.h"
#include "puzzle/solver/search.h"
#include "app/game.h"
#include "app/scratch_dir.h"

namespace boltfall {
namespace {

/// Seconds the board may take, after taps are taken, to come to rest before the first move.
constexpr double kStartRestSeconds = 20;
/// Seconds a story level's camera may take to reach the board.
constexpr double kIntroSeconds = 20;
/// Seconds after the cleared board that a win may take (a story level's ending).
constexpr double kEndingSeconds = 60;
/// Frames the hole sensors need to tag the open holes after the board appears.
constexpr int kSensorFrames = 10;
/// The countdown while the search runs: it never runs out.
constexpr float kSearchCountdown = 1e9f;

bool boardTakesTaps() { return TouchDrop::instance && TouchDrop::instance->start; }

/// Plays again, from the start (this process still stands there) and with the countdown
/// running, the fewest-moves line the analysis reports: the search's own line to the first
/// cleared board it numbered, every step played by a copy standing on its parent's very board,
/// so it goes exactly as it went; a move that leads elsewhere is reported as an error.
void replayLine(pf::ScriptRunner& runner, const solver::Layout& layout, solver::StateGraph& graph, LevelFigures& f) {
  const std::vector<solver::Edge>& line = f.analysis.line;
  if (line.empty()) return;
  f.lineReplayed = true;
  for (const solver::Edge& e : line) {
    const solver::BoardRead board = solver::readBoard(layout);
    solver::Move m{e.fromHole, e.toHole, board.boltAt[static_cast<std::size_t>(e.fromHole)], false};
    f.taps.push_back(solver::boltName(m.bolt));
    f.taps.push_back(solver::holeName(m.to));
    if (!solver::playMove(runner, m).taken || !(solver::readBoard(layout).key == graph.key(e.to))) {
      ++f.divergences;
      f.lineReplayed = false;
      f.error = fmt::format("played again, move {} ({} to {}) went elsewhere than in the search", f.lineMoves(),
                            f.taps[f.taps.size() - 2], f.taps.back());
      return;
    }
  }
}

/// After the line: the cleared board's coin bursts and, in a story level, its ending, to the win.
void playToWin(pf::Engine& engine, pf::ScriptRunner& runner, LevelFigures& f) {
  const int limit = static_cast<int>(kEndingSeconds * 60);
  for (int i = 0; i < limit; ++i) {
    GameManager* gm = GameManager::instance.get();
    if (f.clearedAt < 0 && gm && gm->donecount >= gm->totalcount) f.clearedAt = engine.time().realtimeSinceStartup();
    if (UIManager::INSTANCE && UIManager::INSTANCE->win) {
      f.wonAt = engine.time().realtimeSinceStartup();
      f.timeLeft = Timer::timeRemaining;
      return;
    }
    if (UIManager::INSTANCE && UIManager::INSTANCE->FailPanel && UIManager::INSTANCE->FailPanel->activeSelf()) break;
    if (!runner.runFrames(1)) break;
  }
  f.timeLeft = Timer::timeRemaining;
}

LevelFigures solve(const std::filesystem::path& contentDir, const std::string& entry, const std::string& scenePath,
                   int number, const SolveOptions& options) {
  const auto wallStart = std::chrono::steady_clock::now();
  LevelFigures f;
  f.entry = entry;
  f.number = number;
  std::vector<level::Problem> problems;
  auto lvl = level::loadLevel(contentDir, scenePath, problems);
  if (!lvl) {
    f.error = problems.empty() ? "the level cannot be read" : fmt::format("{}: {}", problems[0].where, problems[0].what);
    return f;
  }
  f.name = lvl->name;
  f.mode = lvl->mode;
  f.pieces = static_cast<int>(lvl->pieces.size());
  f.budget = 15.0 * f.pieces + 30.0;
  if (lvl->collect) {
    f.collect = true;
    return f;
  }
  solver::Layout layout = solver::Layout::of(*lvl);
  if (options.finePoses) layout.poseGrid = solver::PoseGrid::fine();
  if (layout.holes > 64 || layout.pieces > 64 || layout.keys > 32) {
    f.error = "the search reads boards of at most 64 holes, 64 pieces and 32 keys";
    return f;
  }

  ScratchDir data("boltfall-solve");
  pf::EngineConfig config = data.headlessConfig(contentDir);
  // Thousands of copies play moves and may save the preferences: none of it is kept, so none
  // of it waits for the disk.
  config.durableStore = false;
  pf::Engine engine(std::move(config));
  const int index = number > 0 ? number + 1 : 2;
  if (!prepareGame(engine)) {
    f.error = "the game's content cannot be read";
    return f;
  }
  if (number <= 0) engine.scenes().setScenePath(index, scenePath);
  if (!enterFirstScene(engine, index)) {
    f.error = "the level scene could not be started";
    return f;
  }
  pf::ScriptRunner runner(engine, "solve");
  for (int i = 0; !boardTakesTaps(); ++i) {
    if (i > kIntroSeconds * 60 || !runner.runFrames(1)) {
      f.error = "the board never took taps";
      return f;
    }
  }
  // The hole sensors report on the physics steps: give them a few before the board is read.
  runner.runFrames(kSensorFrames);
  f.startRestless = !solver::waitForRest(runner, kStartRestSeconds);
  f.lowerBound = solver::movesLowerBound(layout, solver::readBoard(layout).key);

  const auto maxStates = static_cast<std::uint32_t>(options.maxStates);
  solver::StateGraph graph(maxStates, maxStates * 32);
  if (!graph.ok()) {
    f.error = "no shared memory for the search";
    return f;
  }
  solver::SearchLimits limits;
  limits.jobs = options.jobs;
  limits.sharedJobs = options.sharedJobs;
  limits.firstWin = options.firstWin;
  limits.maxWidth = options.maxWidth;
  limits.moveBound = options.boundSlack > 0 ? f.lowerBound + options.boundSlack : options.moveBound;
  if (options.maxSeconds > 0) {
    const auto deadline = wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(options.maxSeconds));
    limits.overTime = [deadline] { return std::chrono::steady_clock::now() > deadline; };
  }
  const float countdown = Timer::timeRemaining;
  Timer::timeRemaining = kSearchCountdown;
  const solver::SearchOutcome searched = solver::explore(runner, layout, graph, limits);
  Timer::timeRemaining = countdown;
  if (graph.failures().load() > 0)
    f.error = fmt::format("{} copies of the search failed", graph.failures().load());
  else if (searched.timedOut)
    // A safety net, never a result: the figures of a search stopped by the clock depend on the
    // machine, so they are refused.
    f.error = fmt::format("the search ran past its safety limit of {:.0f} s of wall time and was stopped; "
                          "cap it by positions (--max-states) instead",
                          options.maxSeconds);
  f.firstWin = options.firstWin;
  f.tooWide = searched.tooWide;
  f.cutOff = static_cast<int>(graph.cutOff().load());
  f.analysis = solver::analyse(graph, options.playouts, options.playoutMoves, 1);
  // A search stopped at its first win has seen part of the board only: its fewest moves are
  // those of the line it played, not a shorter way through positions that read alike.
  if (options.firstWin && f.analysis.winnable && !f.analysis.line.empty())
    f.analysis.minMoves = static_cast<int>(f.analysis.line.size());
  if (f.analysis.winnable) {
    replayLine(runner, layout, graph, f);
    if (f.lineReplayed) playToWin(engine, runner, f);
  }
  // A minimum under the lower bound is a figure only when its own line, played again from the
  // start, clears the board in that many moves (then the board beats the bound: a piece left
  // without every bolt it lies over being moved); otherwise positions that read the same lay
  // differently, and the figure is refused.
  if (f.analysis.winnable && f.analysis.minMoves < f.lowerBound && f.error.empty() &&
      !(f.lineReplayed && f.wonAt >= 0 && f.lineMoves() == f.analysis.minMoves))
    f.error = fmt::format("the search's fewest moves ({}) undercut the lower bound ({}) and its line does not "
                          "replay so: positions that read the same lay differently",
                          f.analysis.minMoves, f.lowerBound);
  f.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return f;
}

}  // namespace

LevelFigures solveBuildLevel(const std::filesystem::path& contentDir, int number, const SolveOptions& options) {
  // The scene list comes from a throw-away engine, so that the real start-up reads it.
  std::string entry;
  {
    ScratchDir data("boltfall-solve");
    pf::EngineConfig config;
    config.dataDir = data.path();
    config.contentDir = contentDir;
    config.echoLog = false;
    pf::Engine engine(std::move(config));
    if (engine.scenes().loadBuildList(contentDir) && number >= 1 && number + 1 < engine.scenes().sceneCount())
      entry = engine.scenes().scenePath(number + 1);
  }
  if (entry.empty() || !level::isLevelEntry(entry)) {
    LevelFigures f;
    f.number = number;
    f.error = fmt::format("there is no level {} in the build", number);
    return f;
  }
  return solve(contentDir, entry, entry, number, options);
}

LevelFigures solveLevelFile(const std::filesystem::path& contentDir, const std::filesystem::path& file,
                            const SolveOptions& options) {
  const std::string path = std::filesystem::absolute(file).string();
  return solve(contentDir, file.string(), path, 0, options);
}

}  // namespace boltfall
