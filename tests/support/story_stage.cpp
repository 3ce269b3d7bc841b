/*
 * Builds a story stage over a level, wires its objects into the game controller and reads the
 * timing of an ending back from the trace. A test sets up or clears the board, advances with
 * runUntil, collects times with timesOf and checks them with onceNear.
 */
#include "support/story_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/engine.h"
#include "platform/path/spline_path.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_animation.h"
#include "app/game.h"

namespace testing_support {

::testing::AssertionResult onceNear(const std::vector<double>& times, double at) {
  int n = 0;
  // Each comparison adds 0 or 1. With a slack of 0.05, an event due at 2 s counts from 1.95 to
  // 2.05; none or two in that span both fail.
  for (double t : times) n += std::abs(t - at) <= kSlack;
  if (n == 1) return ::testing::AssertionSuccess();
  auto r = ::testing::AssertionFailure() << n << " events near " << at << " s; all at:";
  for (double t : times) r << " " << t;
  return r;
}

StoryStage::StoryStage(GameManager::Modes mode)
    : game(TestGameOptions{.fixtureLevel = "three_plugs.json"}), runner(game.engine(), "test") {
  boltfall::configureRunner(runner);
  auto& engine = game.engine();
  auto& world = engine.world();
  if (!GameManager::instance ||
      !pf::buildSceneFile(world, fixturePath("scenes/story_stage.json"), engine.config().contentDir, engine.log()).ok)
    throw std::runtime_error("the story stage could not be built over the level");
  GameManager& c = gm();
  c.gamemodes = mode;
  c.Animal = world.findByName("Animal");
  c.thief = world.findByName("thief");
  c.player = world.findByName("player");
  // The path and the Perch below are used without a null check, so the scene file must contain
  // both objects.
  c.playerspline = world.findByName("PlayerSpline")->getComponent<pf::SplinePath>();
  c.cagedoor = world.findByName("cagedoor");
  c.policeMan = world.findByName("policeMan");
  c.sleepeffect = world.findByName("sleepeffect");
  c.birdsanim = {world.findByName("Perch")->getComponent<pf::TweenAnimation>()};
  c.birdsanim2 = c.birdsanim;
}

pf::Object& StoryStage::object(const char* name) {
  pf::Object* o = game.engine().world().findByName(name);
  if (!o) throw std::runtime_error(std::string("no stage object ") + name);
  return *o;
}

double StoryStage::now() { return game.engine().time().realtimeSinceStartup(); }

// Stops at the first frame that reaches t, so it may end slightly past it; a time already reached
// runs nothing. The tiny margin keeps rounding from costing an extra frame.
void StoryStage::runUntil(double t) {
  while (now() < t - 1e-9) game.frames(1);
}

void StoryStage::tap(const std::string& name) {
  std::string error;
  ASSERT_TRUE(runner.tapObject(name, error)) << error;
}

std::vector<double> StoryStage::timesOf(std::string_view kind, std::string_view key, std::string_view value,
                                        std::string_view object) const {
  std::vector<double> out;
  for (const auto& l : game.trace()) {
    if (l.value("kind", "") != kind || l.value(std::string(key), "") != value) continue;
    if (!object.empty() && l.value("object", "") != object) continue;
    // Pauses and other sound operations share the kind and name, so they are left out to count
    // plays alone.
    if (kind == "sound" && l.value("op", "") != "play") continue;
    out.push_back(l.value("t", 0.0));
  }
  return out;
}

}  // namespace testing_support
