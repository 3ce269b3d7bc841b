// Scratch: pictures of real levels for looking at (removed before hand-over).
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "platform/render/renderer.h"
#include "platform/engine.h"
#include "platform/scene/world.h"
#include "support/test_game.h"

// Skips itself unless the SHOTS environment variable names a folder; otherwise it runs scenes 2, 3
// and 4 for 30 frames each, draws each world off screen at 720 by 1280, saves it there as
// level2.png and so on, and prints the game's log.
TEST(RenderScratch, Levels) {
  const char* out = std::getenv("SHOTS");
  if (!out) GTEST_SKIP();
  for (int scene : {2, 3, 4}) {
    testing_support::TestGame game(testing_support::TestGameOptions{.scene = scene});
    game.frames(30);
    auto r = pf::Renderer::createOffscreen(720, 1280, game.engine().log());
    ASSERT_TRUE(r);
    r->drawFrame(game.engine().world(), game.engine().time());
    r->saveScreenshot(std::string(out) + "/level" + std::to_string(scene) + ".png");
    for (auto& l : game.logTexts()) printf("LOG %s\n", l.c_str());
  }
}
