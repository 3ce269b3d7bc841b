// The stage of a story level dissolves as the camera leaves it for the board and comes back as the
// camera returns: nothing of it floats over the level's background in the flight, or stands beside
// the board during the puzzle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "puzzle/TouchDrop.h"
#include "puzzle/level/level_source.h"
#include "story/Cameramove.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

bool onBoard(const std::string& mesh) {
  for (const char* m : {"board", "hole", "piece", "bolt", "key", "lock", "coin"})
    if (mesh == m) return true;
  return false;
}

/// The lowest and highest opacity of the stage's drawings.
std::pair<float, float> stageOpacity(TestGame& g) {
  float lo = 2, hi = -1;
  for (pf::MeshRenderer* r : g.engine().world().findObjectsOfType<pf::MeshRenderer>())
    if (!onBoard(r->mesh)) {
      lo = std::min(lo, r->color.a);
      hi = std::max(hi, r->color.a);
    }
  return {lo, hi};
}

}  // namespace

TEST(StoryStageFade, TheStageIsGoneDuringThePuzzleAndBackForTheEnding) {
  std::vector<int> scenes;
  {
    TestGame probe(TestGameOptions{.scene = -1});
    auto& list = probe.engine().scenes();
    ASSERT_TRUE(list.loadBuildList(testing_support::testContentDir()));
    for (int i = 0; i < list.sceneCount(); ++i) {
      if (!level::isLevelEntry(list.scenePath(i))) continue;
      std::vector<level::Problem> problems;
      auto lvl = level::loadLevel(testing_support::testContentDir(), list.scenePath(i), problems);
      if (lvl && lvl->stage) scenes.push_back(i);
    }
  }
  ASSERT_FALSE(scenes.empty());
  for (int scene : scenes) {
    TestGame game(TestGameOptions{.scene = scene});
    ASSERT_TRUE(game.started()) << scene;
    game.frames(1);
    EXPECT_EQ(stageOpacity(game), std::make_pair(1.0f, 1.0f)) << "build index " << scene << " opens on its stage";
    for (int i = 0; i < 20 * 60 && !(TouchDrop::instance && TouchDrop::instance->start); ++i) game.frames(1);
    EXPECT_EQ(stageOpacity(game), std::make_pair(0.0f, 0.0f)) << "build index " << scene << ": the puzzle";
    Cameramove::Instance->SecondChange();
    game.seconds(2.6);
    EXPECT_EQ(stageOpacity(game), std::make_pair(1.0f, 1.0f)) << "build index " << scene << ": the ending";
  }
}
