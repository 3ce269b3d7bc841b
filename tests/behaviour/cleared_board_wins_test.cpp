// A cleared board is a win, always: whatever the clock shows when the last piece falls, whatever
// freeze is still running while a story's ending plays, the level is won once and never failed.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <string>
#include <vector>

#include "hud/Timer.h"
#include "hud/UIManager.h"
#include "platform/harness/runner.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "puzzle/GameManager.h"
#include "puzzle/level/level_source.h"
#include "puzzle/solution_player.h"
#include "app/game.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

struct LevelScene {
  int index;
  bool story;
};

std::vector<LevelScene> levelScenes() {
  TestGame probe(TestGameOptions{.scene = -1});
  std::vector<LevelScene> out;
  auto& scenes = probe.engine().scenes();
  if (!scenes.loadBuildList(testing_support::testContentDir())) return out;
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    if (!level::isLevelEntry(scenes.scenePath(i))) continue;
    std::vector<level::Problem> problems;
    auto lvl = level::loadLevel(testing_support::testContentDir(), scenes.scenePath(i), problems);
    if (lvl) out.push_back({i, lvl->stage.has_value()});
  }
  return out;
}

bool cleared() { return GameManager::instance && GameManager::instance->boardCleared(); }

/// How one play went: what the trace says about the win and the fail.
struct Outcome {
  int completes = 0;
  int fails = 0;
  bool failPanel = false;
  bool winPanel = false;
  bool stoppedClock = false;  // the time scale was set to 0
  int levelBefore = 0;
  int levelAfter = 0;
  int clearFrame = -1;
  std::string error;
};

/// Plays the level's stored solution. `freezeAtFrame` >= 0: the player uses Freeze on that frame;
/// `secondsLeftAtClear` >= 0: the clock shows this much when the board is cleared (a slow player).
Outcome play(int scene, int freezeAtFrame, float secondsLeftAtClear) {
  Outcome out;
  TestGame game(TestGameOptions{.scene = scene, .prefsJson = R"({"Freez": 1, "Freezcount": 9, "MsgShow": 1})"});
  if (!game.started()) {
    out.error = "the level did not start";
    return out;
  }
  pf::ScriptRunner runner(game.engine(), "test");
  boltfall::configureRunner(runner);
  out.levelBefore = game.engine().prefs().getInt("Level", 0);
  int frame = 0;
  bool freezeUsed = false;
  runner.setFrameHook([&] {
    ++frame;
    if (!freezeUsed && freezeAtFrame >= 0 && frame >= freezeAtFrame) {
      freezeUsed = true;
      if (UIManager* ui = UIManager::INSTANCE.get()) ui->FreezTime();
    }
    if (out.clearFrame < 0 && cleared()) {
      out.clearFrame = frame;
      if (secondsLeftAtClear >= 0) Timer::timeRemaining = secondsLeftAtClear;
    }
  });
  if (!playStoredSolution(runner, out.error)) return out;
  // The rest of the level: a story's ending, the win screen, and long enough for any freeze to end
  // and any countdown to run out.
  runner.runFrames(25 * 60);
  // The win's interstitial (the backup network's on a first run) sends the game to the
  // background while it is up: the time scale it stops is not the fail screen's.
  bool adUp = false;
  for (const auto& l : game.trace()) {
    const std::string kind = l.value("kind", "");
    if (kind == "ad") {
      const std::string event = l.value("event", "");
      if (event == "opened") adUp = true;
      if (event == "closed" || event == "show-failed") adUp = false;
    } else if (kind == "analytics") {
      const std::string name = l["name"];
      if (name.rfind("LevelComplete", 0) == 0) ++out.completes;
      if (name.rfind("LevelFail", 0) == 0) ++out.fails;
    } else if (kind == "active" && l["value"] == true) {
      if (l["object"] == "FailPanel") out.failPanel = true;
      if (l["object"] == "winpanel") out.winPanel = true;
    } else if (kind == "timescale" && l["value"] == 0 && !adUp) {
      out.stoppedClock = true;
    }
  }
  out.levelAfter = game.engine().prefs().getInt("Level", 0);
  return out;
}

void expectWonOnce(const Outcome& o, const std::string& what) {
  ASSERT_TRUE(o.error.empty()) << what << ": " << o.error;
  EXPECT_EQ(o.completes, 1) << what;
  EXPECT_EQ(o.fails, 0) << what;
  EXPECT_FALSE(o.failPanel) << what;
  EXPECT_TRUE(o.winPanel) << what;
  EXPECT_FALSE(o.stoppedClock) << what << ": the fail screen stopped the game";
  EXPECT_EQ(o.levelAfter, o.levelBefore + 1) << what;
}

}  // namespace

TEST(ClearedBoardWins, EveryOrdinaryLevelClearedOneSecondBeforeZero) {
  int played = 0;
  for (const LevelScene& s : levelScenes()) {
    if (s.story) continue;
    ++played;
    expectWonOnce(play(s.index, -1, 1.0f), "build index " + std::to_string(s.index));
  }
  EXPECT_GT(played, 0);
}

// Freeze used at several moments around the clear: long before (its pause ends while the
// ending plays), just before, and after the clear; the clock shows one second when the last piece
// falls, so a countdown switched back on would run out during the ending.
TEST(ClearedBoardWins, EveryStoryLevelWithAFreezeUsedAtSeveralMoments) {
  const std::vector<double> secondsBeforeClear = {12, 6, 1, -1};
  int played = 0;
  for (const LevelScene& s : levelScenes()) {
    if (!s.story) continue;
    ++played;
    const Outcome plain = play(s.index, -1, -1);
    ASSERT_GT(plain.clearFrame, 0) << "build index " << s.index << ": " << plain.error;
    for (double before : secondsBeforeClear) {
      const int at = std::max(1, plain.clearFrame - static_cast<int>(before * 60));
      expectWonOnce(play(s.index, at, 1.0f),
                    fmt::format("build index {}, freeze used {} s before the clear", s.index, before));
    }
  }
  EXPECT_GT(played, 0);
}

TEST(ClearedBoardWins, TheTimeRunningOutFirstIsAFailThatNoLaterClearTurnsIntoAWin) {
  TestGame game(TestGameOptions{.scene = 2});
  ASSERT_TRUE(game.started());
  game.frames(1);
  Timer::timeRemaining = 0.1f;
  game.seconds(0.5);
  ASSERT_TRUE(UIManager::INSTANCE->failed);
  GameManager::instance->winning();  // a coin burst or an ending arriving late
  EXPECT_FALSE(UIManager::INSTANCE->win);
  EXPECT_EQ(game.engine().prefs().getInt("Level", 0), 0);
}
