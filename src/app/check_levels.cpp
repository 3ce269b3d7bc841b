#include "app/check_levels.h"

#include <cstdlib>
#include <fmt/format.h>
#include <ostream>
#include <unistd.h>

#include "hud/UIManager.h"
#include "platform/engine.h"
#include "platform/harness/runner.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "puzzle/GameManager.h"
#include "puzzle/level/level_source.h"
#include "puzzle/solution_player.h"
#include "app/game.h"

namespace boltfall {
namespace {

/// The countdown a level runs against, in seconds.
float levelTime(int pieces) { return 15.0f * static_cast<float>(pieces) + 30.0f; }

/// A data folder of its own for one replay, removed afterwards: the player's store is never touched.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "boltfall-check-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Replay {
  bool won = false;
  /// Real seconds from the scene's start to the win, and to the frame the board was cleared
  /// (a story level's ending plays in between).
  double seconds = 0;
  double clearedAt = -1;
  std::string failure;
  std::vector<std::string> errors;
};

bool boardCleared() {
  GameManager* gm = GameManager::instance.get();
  return gm && gm->donecount >= gm->totalcount;
}

Replay replay(const std::filesystem::path& contentDir, int buildIndex) {
  Replay result;
  ScratchDir data;
  pf::EngineConfig config;
  config.headless = true;
  config.dataDir = data.path();
  config.contentDir = contentDir;
  config.echoLog = false;
  config.traceSink = [&result](std::string_view line) {
    // Errors the game logs while the level plays are the level's problems too.
    if (line.find("\"kind\":\"log\"") != std::string_view::npos && line.find("\"level\":\"error\"") != std::string_view::npos)
      result.errors.emplace_back(line);
  };
  pf::Engine engine(std::move(config));
  if (!startGame(engine, buildIndex)) {
    result.failure = "the level scene could not be started";
    return result;
  }
  pf::ScriptRunner runner(engine, "check-levels");
  const int levelBefore = engine.prefs().getInt("Level", 0);
  // The solution waits for the taps to be taken: in a story level, until the camera has flown
  // from the story view to the board.
  std::string error;
  if (!playStoredSolution(runner, error)) {
    result.failure = error;
    return result;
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
  return result;
}

}  // namespace

int checkLevels(const std::filesystem::path& contentDir, std::ostream& out) {
  int passed = 0, failed = 0;
  // The scene list comes from a throw-away engine, so that the real start-up reads it.
  std::vector<std::pair<int, std::string>> levels;
  {
    ScratchDir data;
    pf::EngineConfig config;
    config.dataDir = data.path();
    config.contentDir = contentDir;
    config.echoLog = false;
    pf::Engine engine(std::move(config));
    if (!engine.scenes().loadBuildList(contentDir)) {
      out << fmt::format("check-levels: cannot read the scene list in {}\n", contentDir.string());
      return 1;
    }
    for (int i = 0; i < engine.scenes().sceneCount(); ++i)
      if (level::isLevelEntry(engine.scenes().scenePath(i))) levels.emplace_back(i, engine.scenes().scenePath(i));
  }
  for (auto& [index, entry] : levels) {
    auto path = contentDir / entry;
    std::vector<level::Problem> problems;
    auto lvl = level::loadLevel(contentDir, entry, problems);
    if (!lvl || !problems.empty()) {
      out << fmt::format("FAIL  {}\n", entry);
      for (auto& p : problems) out << fmt::format("      {}: {}\n", p.where, p.what);
      ++failed;
      continue;
    }
    Replay r = replay(contentDir, index);
    if (r.won && r.errors.empty()) {
      const float budget = levelTime(static_cast<int>(lvl->pieces.size()));
      if (lvl->stage)
        out << fmt::format("ok    {}  \"{}\"  {}: board cleared at {:.1f} s, won at {:.1f} s of {:.0f} s\n", entry,
                           lvl->name, lvl->mode, r.clearedAt, r.seconds, budget);
      else
        out << fmt::format("ok    {}  \"{}\"  won at {:.1f} s of {:.0f} s\n", entry, lvl->name, r.seconds, budget);
      ++passed;
    } else {
      out << fmt::format("FAIL  {}  \"{}\"\n", entry, lvl->name);
      if (!r.failure.empty()) out << fmt::format("      {}: {}\n", path.string(), r.failure);
      for (auto& e : r.errors) out << fmt::format("      logged: {}\n", e);
      ++failed;
    }
    out.flush();
  }
  out << fmt::format("check-levels: {} of {} levels won", passed, passed + failed) << (failed ? ", some failed\n" : "\n");
  return failed == 0 && passed > 0 ? 0 : 1;
}

}  // namespace boltfall
