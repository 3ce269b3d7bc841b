// The story levels of the build as a player meets them: the camera opens on the stage, taps wait
// for it to reach the board, and the board is then framed exactly as an ordinary level's is.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "puzzle/Board.h"
#include "puzzle/GameManager.h"
#include "puzzle/TouchDrop.h"
#include "puzzle/level/level_source.h"
#include "app/game.h"
#include "story/Cameramove.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// The level whose framing serves as the yardstick; the indexes below it, 0 and 1, are the menu and
// splash scenes.
constexpr int kFirstLevelScene = 2;

// The camera is stored relative to the board, so levels whose boards stand at different places can
// still be compared.
struct View {
  pf::Vec3 cameraFromBoard;
  pf::Quat rotation;
  float fieldOfView = 0;
};

// Without a main camera or a board this gives a default View, with a field of view of 0, instead
// of reading through null.
View viewOf() {
  pf::Camera* cam = pf::Camera::main();
  const Board* board = Board::instance.get();
  if (!cam || !board) return {};
  return {cam->gameObject().position() - board->gameObject().position(), cam->gameObject().rotation(),
          cam->fieldOfView};
}

void expectNear(pf::Vec3 a, pf::Vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

/// Build indexes of the build's story levels.
std::vector<int> storyScenes() {
  TestGame probe(TestGameOptions{.scene = -1});
  std::vector<int> out;
  auto& scenes = probe.engine().scenes();
  // An unreadable build list gives an empty result, which the caller's assertion turns into a
  // failure.
  if (!scenes.loadBuildList(testing_support::testContentDir())) return out;
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    if (!level::isLevelEntry(scenes.scenePath(i))) continue;
    std::vector<level::Problem> problems;
    auto lvl = level::loadLevel(testing_support::testContentDir(), scenes.scenePath(i), problems);
    // A level counts as a story level when it loads and has a stage; one that fails to load is
    // left out.
    if (lvl && lvl->stage) out.push_back(i);
  }
  return out;
}

}  // namespace

TEST(StoryLevels, OpenOnTheStageAndFrameTheBoardAsAnOrdinaryLevelDoes) {
  View ordinary;
  {
    // The inner scope ends this game before the next is made. Camera and board are reached through
    // statics, so the view is kept as plain values.
    TestGame game(TestGameOptions{.scene = kFirstLevelScene});
    game.frames(1);
    ordinary = viewOf();
  }
  const std::vector<int> scenes = storyScenes();
  ASSERT_FALSE(scenes.empty()) << "the build has no story level";
  for (int scene : scenes) {
    TestGame game(TestGameOptions{.scene = scene});
    ASSERT_TRUE(game.started()) << scene;
    game.frames(1);
    Cameramove* mover = Cameramove::Instance.get();
    ASSERT_NE(mover, nullptr) << scene;
    ASSERT_NE(mover->originalpos.get(), nullptr) << scene;
    ASSERT_NE(mover->changePos.get(), nullptr) << scene;
    const std::string at = "build index " + std::to_string(scene);
    // The camera opens on the story view, where the ending will play.
    expectNear(mover->gameObject().position(), mover->originalpos->position(), at + ": opening view");
    EXPECT_EQ(TouchDrop::instance->start, false) << at;
    ASSERT_NE(GameManager::instance->cagedoor.get(), nullptr) << at << ": the stage is wired to the controller";

    // Waits at most 1200 frames, so a camera that never reaches the board fails the next assertion
    // instead of hanging the test.
    for (int frame = 0; frame < 20 * 60 && !TouchDrop::instance->start; ++frame) game.frames(1);
    ASSERT_TRUE(TouchDrop::instance->start) << at << ": taps never came on";
    const View board = viewOf();
    expectNear(board.cameraFromBoard, ordinary.cameraFromBoard, at + ": camera from board");
    // Compares where the two cameras point by turning the forward axis, which avoids comparing
    // quaternions directly: q and -q are the same rotation.
    expectNear(board.rotation.rotate({0, 0, 1}), ordinary.rotation.rotate({0, 0, 1}), at + ": looking the same way");
    EXPECT_FLOAT_EQ(board.fieldOfView, ordinary.fieldOfView) << at;
  }
}
