#include "app/check_levels.h"

#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "hud/UIManager.h"
#include "platform/analytics/analytics.h"
#include "platform/engine.h"
#include "platform/harness/runner.h"
#include "platform/prefs/prefs.h"
#include "platform/process/forked.h"
#include "platform/scene/scene_manager.h"
#include "puzzle/GameManager.h"
#include "puzzle/level/level_source.h"
#include "puzzle/solution_player.h"
#include "app/game.h"
#include "app/level_proof.h"
#include "app/scratch_dir.h"

namespace boltfall {
namespace {

/// Seconds a level is left alone for the idle check.
constexpr int kIdleSeconds = 10;

/// The countdown a level runs against, in seconds.
float levelTime(int pieces) { return 15.0f * static_cast<float>(pieces) + 30.0f; }

struct Replay {
  bool won = false;
  /// Real seconds from the scene's start to the win, and to the frame the board was cleared
  /// (a story level's ending plays in between).
  double seconds = 0;
  double clearedAt = -1;
  std::string failure;
  std::vector<std::string> errors;
  /// What the idle check found, or "".
  std::string idle;
};

bool boardCleared() {
  GameManager* gm = GameManager::instance.get();
  return gm && gm->donecount >= gm->totalcount;
}

/// Where a checked level plays: its build index, or a file of its own played at the first
/// level's index.
struct LevelToCheck {
  int buildIndex = 0;
  std::string entry;
  std::filesystem::path file;  // set: a level file outside the build
  /// A file's place in the set, whose rules it is proved under (0: none).
  int asLevel = 0;
};

bool startLevel(pf::Engine& engine, const LevelToCheck& level) {
  if (level.file.empty()) return startGame(engine, level.buildIndex);
  if (!prepareGame(engine)) return false;
  engine.scenes().setScenePath(level.buildIndex, level.file.string());
  return enterFirstScene(engine, level.buildIndex);
}

/// The sounds that say the board did something: a key taken, a lock opened, a piece fallen, coins.
struct IdleEvent {
  const char* sound;
  const char* what;
};
constexpr IdleEvent kIdleEvents[] = {
    {"\"name\":\"Key\"", "its key was taken"},
    {"\"name\":\"Lock\"", "its lock opened"},
    {"\"name\":\"WoodDrop\"", "a piece fell"},
    {"\"name\":\"Coin\"", "coins were paid"},
};

/// The idle check: a level must not play itself. Left alone for kIdleSeconds (its intro
/// included), no key is taken, no lock opens, no piece falls and no coin is paid. The watch
/// listens to the trace of a play that has not been tapped yet and keeps the first such event.
class IdleWatch {
 public:
  /// The play's engine, from its start: lines heard before are stamped at 0 s.
  void playsOn(pf::Engine& engine) { engine_ = &engine; }
  /// The level has started: the idle time counts from here.
  void levelStarted() { until_ = engine_->frameCount() + static_cast<std::uint64_t>(kIdleSeconds) * 60; }
  void hear(std::string_view line) {
    if (!listening_ || !happened_.empty() || line.find("\"kind\":\"sound\"") == std::string_view::npos) return;
    if (engine_ && engine_->frameCount() >= until_) return;
    for (const IdleEvent& e : kIdleEvents)
      if (line.find(e.sound) != std::string_view::npos) {
        happened_ = fmt::format("{} at {:.1f} s without a single tap: the level plays itself", e.what,
                                engine_ ? engine_->time().realtimeSinceStartup() : 0.0);
        return;
      }
  }
  /// Whether the check has its answer: an event was heard, or the idle time is over.
  bool decided() const { return !happened_.empty() || (engine_ && engine_->frameCount() >= until_); }
  /// The play is about to be tapped: what follows is no longer idle.
  void stop() { listening_ = false; }
  /// What happened, or "".
  const std::string& happened() const { return happened_; }

 private:
  pf::Engine* engine_ = nullptr;
  std::uint64_t until_ = std::numeric_limits<std::uint64_t>::max();
  bool listening_ = true;
  std::string happened_;
};

/// The idle check in a play of its own. Returns what happened, or "".
std::string idleCheck(const std::filesystem::path& contentDir, const LevelToCheck& level) {
  IdleWatch watch;
  ScratchDir data("boltfall-check");
  pf::EngineConfig config = data.headlessConfig(contentDir);
  config.durableStore = false;  // the check's folder is removed afterwards
  config.storeOnDisk = false;
  config.traceSink = [&watch](std::string_view line) { watch.hear(line); };
  pf::Engine engine(std::move(config));
  watch.playsOn(engine);
  if (!startLevel(engine, level)) return "the level scene could not be started";
  watch.levelStarted();
  while (!watch.decided()) engine.frame();
  return watch.happened();
}

/// Room for the idle check's answer, shared with the copy that finds it.
constexpr std::size_t kIdleAnswerBytes = 1024;

/// Plays the level's stored solution to its win, and does its idle check on the way: until the
/// first tap the play is the idle check's play, frame for frame (same start, no input), so the
/// check listens to it; at the first tap a copy of the process leaves the board alone for the
/// rest of the idle time while this one taps on.
Replay replay(const std::filesystem::path& contentDir, const LevelToCheck& level) {
  namespace fk = pf::forked;
  Replay result;
  IdleWatch watch;
  ScratchDir data("boltfall-check");
  pf::EngineConfig config = data.headlessConfig(contentDir);
  config.durableStore = false;  // the replay's folder is removed afterwards
  config.storeOnDisk = false;
  config.traceSink = [&result, &watch](std::string_view line) {
    watch.hear(line);
    // Errors the game logs while the level plays are the level's problems too.
    if (line.find("\"kind\":\"log\"") != std::string_view::npos && line.find("\"level\":\"error\"") != std::string_view::npos)
      result.errors.emplace_back(line);
  };
  pf::Engine engine(std::move(config));
  watch.playsOn(engine);
  if (!startLevel(engine, level)) {
    result.failure = "the level scene could not be started";
    result.idle = result.failure;
    return result;
  }
  watch.levelStarted();

  char* answer = nullptr;  // where the copy leaves what it found
  int idleCopy = -1;
  bool tapped = false;
  std::optional<std::string> heard;  // the check's answer, known at the first tap
  auto splitOff = [&] {
    tapped = true;
    if (watch.decided()) {
      heard = watch.happened();
    } else if ((answer = static_cast<char*>(fk::mapShared(kIdleAnswerBytes)))) {
      std::fflush(nullptr);
      idleCopy = fk::copyProcess();
      if (idleCopy == 0) {
        while (!watch.decided()) engine.frame();
        watch.happened().copy(answer, kIdleAnswerBytes - 1);
        fk::exitNow(0);
      }
    }
    watch.stop();
  };
  auto play = [&] {
    pf::ScriptRunner runner(engine, "check-levels");
    const int levelBefore = engine.prefs().getInt("Level", 0);
    // The solution waits for the taps to be taken: in a story level, until the camera has flown
    // from the story view to the board.
    std::string error;
    if (!playStoredSolution(runner, error, splitOff)) {
      result.failure = error;
      return;
    }
    // The budget counts from the scene's start and holds the whole level: the intro, the moves
    // and, in a story level, the ending, which must record the win before the countdown runs out.
    const int pieces = GameManager::instance ? GameManager::instance->totalcount : 0;
    const double budget = levelTime(pieces);
    while (engine.time().realtimeSinceStartup() <= budget) {
      if (result.clearedAt < 0 && boardCleared()) result.clearedAt = engine.time().realtimeSinceStartup();
      if (UIManager::INSTANCE && UIManager::INSTANCE->win) {
        result.won = true;
        break;
      }
      engine.frame();
    }
    result.seconds = engine.time().realtimeSinceStartup();
    if (!result.won) {
      result.failure = result.clearedAt < 0
                           ? fmt::format("not won within its {:.0f} s (every move was played, the board is not clear)", budget)
                           : fmt::format("the board was cleared at {:.1f} s but the level was not won within its {:.0f} s",
                                         result.clearedAt, budget);
    } else if (int levelAfter = engine.prefs().getInt("Level", 0); levelAfter != levelBefore + 1) {
      result.won = false;
      result.failure = fmt::format("won, but \"Level\" went from {} to {}", levelBefore, levelAfter);
    }
  };
  play();

  if (idleCopy > 0)
    result.idle = fk::waitCopy(idleCopy) == 0 ? std::string(answer) : "the idle check ended abnormally";
  else if (heard)
    result.idle = *heard;
  else if (!tapped && watch.decided())
    result.idle = watch.happened();  // never tapped: the whole play was the idle check's
  else
    result.idle = idleCheck(contentDir, level);  // no copy could be made, or the play ended too soon
  if (answer) fk::unmapShared(answer, kIdleAnswerBytes);
  return result;
}

}  // namespace

namespace {

/// Checks one level; its report goes to `out`. True when it passes.
bool checkOne(const std::filesystem::path& contentDir, const LevelToCheck& level, std::ostream& out,
              const ProofRules& rules, int jobs, pf::forked::Gate* sharedJobs) {
  const auto path = level.file.empty() ? contentDir / level.entry : level.file;
  std::vector<level::Problem> problems;
  auto lvl = level::loadLevel(contentDir, level.file.empty() ? level.entry : level.file.string(), problems);
  if (!lvl || !problems.empty()) {
    out << fmt::format("FAIL  {}\n", level.entry);
    for (auto& p : problems) out << fmt::format("      {}: {}\n", p.where, p.what);
    return false;
  }
  Replay r = replay(contentDir, level);
  const std::string& idle = r.idle;
  // The solver proves the level over the real board as well; a file is proved under the
  // rules of the place it is checked for.
  const int number = level.file.empty() ? level.buildIndex - 1 : level.asLevel;
  LevelFigures proof;
  std::vector<std::string> unproven;
  if (!rules.replayOnly) {
    auto solveWith = [&](const SolveOptions& o) {
      return level.file.empty() ? solveBuildLevel(contentDir, number, o) : solveLevelFile(contentDir, level.file, o);
    };
    SolveOptions options = proofOptions(number, rules, jobs);
    options.sharedJobs = sharedJobs;
    proof = options.firstWin ? firstWinProof(solveWith, options) : solveWith(options);
    proof.number = number;
    unproven = proofProblems(proof, rules);
  }
  auto solverLine = [&] {
    if (rules.replayOnly || proof.collect || !proof.analysis.winnable) return;
    const solver::Analysis& a = proof.analysis;
    out << fmt::format("      solver: won in {} moves with {:.1f} s left; {} positions{}, {} with a piece hanging "
                       "unpinned on another's bolt, {} restless\n",
                       proof.lineMoves(), proof.timeLeft, a.states,
                       proof.complete() ? fmt::format(" (all), {} dead ends ({} silent)", a.deadEnds, a.deadSilent)
                                        : std::string(" (to the first win)"),
                       a.hanging, a.restless);
  };
  if (idle.empty() && r.won && r.errors.empty() && unproven.empty()) {
    const float budget = levelTime(static_cast<int>(lvl->pieces.size()));
    if (lvl->stage)
      out << fmt::format("ok    {}  \"{}\"  {}: board cleared at {:.1f} s, won at {:.1f} s of {:.0f} s\n", level.entry,
                         lvl->name, lvl->mode, r.clearedAt, r.seconds, budget);
    else
      out << fmt::format("ok    {}  \"{}\"  won at {:.1f} s of {:.0f} s\n", level.entry, lvl->name, r.seconds, budget);
    solverLine();
    return true;
  }
  out << fmt::format("FAIL  {}  \"{}\"\n", level.entry, lvl->name);
  if (!idle.empty()) out << fmt::format("      {}: {}\n", path.string(), idle);
  if (!r.failure.empty()) out << fmt::format("      {}: {}\n", path.string(), r.failure);
  for (auto& e : r.errors) out << fmt::format("      logged: {}\n", e);
  for (auto& u : unproven) out << fmt::format("      {}: solver: {}\n", path.string(), u);
  solverLine();
  return false;
}

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Checks the levels `jobs` at a time, each in a copy of this process (with a search of one
/// process) that leaves its report in a scratch folder; the reports are printed in order as
/// they become ready.
int checkAll(const std::filesystem::path& contentDir, const std::vector<LevelToCheck>& levels, std::ostream& out,
             const ProofRules& rules, int jobs) {
  namespace fk = pf::forked;
  ScratchDir scratch("boltfall-check");
  level::readSharedScenes(contentDir);  // once here rather than in every copy
  // The levels' searches play their moves through one gate, `jobs` at once over all of them.
  void* gateMemory = fk::mapShared(sizeof(fk::Gate));
  fk::Gate* moves = gateMemory ? new (gateMemory) fk::Gate(static_cast<unsigned>(jobs)) : nullptr;
  const auto count = levels.size();
  std::vector<int> verdict(count, -1);  // -1 not done, 0 failed, 1 passed
  std::vector<std::string> report(count);
  std::map<int, std::size_t> running;  // copy -> level
  std::size_t next = 0, printed = 0;
  int passed = 0, failed = 0;
  auto fileOf = [&](std::size_t i) { return scratch.path() / fmt::format("{:03}.txt", i); };
  auto finish = [&](std::size_t i, int status) {
    report[i] = readFile(fileOf(i));
    verdict[i] = status == 0 ? 1 : 0;
    if (status != 0 && status != 1)
      report[i] += fmt::format("FAIL  {}\n      the check of this level ended abnormally (status {})\n",
                               levels[i].entry, status);
    for (; printed < count && verdict[printed] >= 0; ++printed) {
      out << report[printed];
      (verdict[printed] ? passed : failed)++;
    }
    out.flush();
  };
  while (next < count || !running.empty()) {
    while (next < count && static_cast<int>(running.size()) < jobs) {
      const std::size_t i = next++;
      out.flush();
      std::fflush(nullptr);
      const int copy = fk::copyProcess();
      if (copy == 0) {
        std::ostringstream text;
        const bool ok = checkOne(contentDir, levels[i], text, rules, jobs, moves);
        std::ofstream(fileOf(i)) << text.str();
        fk::exitNow(ok ? 0 : 1);
      }
      if (copy < 0) finish(i, -1);
      else running[copy] = i;
    }
    bool any = false;
    for (auto it = running.begin(); it != running.end();) {
      int status = 0;
      if (fk::copyEnded(it->first, status)) {
        finish(it->second, status);
        it = running.erase(it);
        any = true;
      } else {
        ++it;
      }
    }
    // A replay-only level takes a fraction of a second: a long nap would be most of it.
    if (!any && !running.empty()) fk::sleepMilliseconds(rules.replayOnly ? 2 : 50);
  }
  fk::unmapShared(gateMemory, sizeof(fk::Gate));
  out << fmt::format("check-levels: {} of {} levels won", passed, passed + failed) << (failed ? ", some failed\n" : "\n");
  return failed == 0 && passed > 0 ? 0 : 1;
}

/// The build's scene list, read by a throw-away engine so that the real start-up reads it.
bool readBuild(const std::filesystem::path& contentDir, std::vector<std::string>& scenes) {
  ScratchDir data("boltfall-check");
  pf::EngineConfig config;
  config.dataDir = data.path();
  config.contentDir = contentDir;
  config.echoLog = false;
  pf::Engine engine(std::move(config));
  if (!engine.scenes().loadBuildList(contentDir)) return false;
  for (int i = 0; i < engine.scenes().sceneCount(); ++i) scenes.push_back(engine.scenes().scenePath(i));
  return true;
}

}  // namespace

int checkLevels(const std::filesystem::path& contentDir, std::ostream& out, const ProofRules& rules, int jobs) {
  std::vector<std::string> scenes;
  if (!readBuild(contentDir, scenes)) {
    out << fmt::format("check-levels: cannot read the scene list in {}\n", contentDir.string());
    return 1;
  }
  std::vector<LevelToCheck> levels;
  for (int i = 0; i < static_cast<int>(scenes.size()); ++i)
    if (level::isLevelEntry(scenes[i])) levels.push_back({i, scenes[i], {}});
  return checkAll(contentDir, levels, out, rules, jobs);
}

int checkLevelFiles(const std::filesystem::path& contentDir, const std::vector<std::filesystem::path>& files,
                    std::ostream& out, const ProofRules& rules, int jobs, int asLevel) {
  std::vector<std::string> scenes;
  if (!readBuild(contentDir, scenes)) {
    out << fmt::format("check-levels: cannot read the scene list in {}\n", contentDir.string());
    return 1;
  }
  // Each file plays where the build's first level would.
  int first = -1;
  for (int i = 0; i < static_cast<int>(scenes.size()) && first < 0; ++i)
    if (level::isLevelEntry(scenes[i])) first = i;
  if (first < 0) {
    out << fmt::format("check-levels: the scene list in {} has no level to play a file in place of\n", contentDir.string());
    return 1;
  }
  std::vector<LevelToCheck> levels;
  for (const auto& f : files) levels.push_back({first, f.string(), std::filesystem::absolute(f), asLevel});
  return checkAll(contentDir, levels, out, rules, jobs);
}

}  // namespace boltfall
