/*
 * Starts the game on a test engine in one of three ways: a fixture level in place of scene 2, a
 * scene by index, or just the components and art, where `started_` stays false.
 */
#include "support/test_game.h"

#include "app/class_wide_state.h"
#include "app/game.h"
#include "art/register_art.h"
#include "platform/scene/scene_manager.h"

namespace testing_support {

TestGame::TestGame(TestGameOptions options)
    : TestEngine(TestEngineOptions{.seed = options.seed, .dataDir = options.dataDir, .prefsJson = options.prefsJson}) {
  pf::Engine& e = engine();
  if (!options.fixtureLevel.empty()) {
    started_ = boltfall::prepareGame(e);
    // Must come before the scene is entered, which is by the same index.
    e.scenes().setScenePath(2, fixturePath("levels/" + options.fixtureLevel).string());
    started_ = started_ && boltfall::enterFirstScene(e, 2);
  } else if (options.scene >= 0) {
    started_ = boltfall::startGame(e, options.scene);
  } else {
    boltfall::resetClassWideState();
    boltfall::registerGameComponents(e.registry());
    boltfall::art::registerArt(e);
  }
}

}  // namespace testing_support
