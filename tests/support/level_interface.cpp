/*
 * Starts the fixture level under its interface and refuses to go on when a needed part is absent.
 * The runner is configured first, then the parts are checked, the piece count is set and one frame
 * runs. Tests then act through taps and count sounds in the trace.
 */
#include "support/level_interface.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/world.h"
#include "app/game.h"

namespace testing_support {

LevelInterface::LevelInterface(LevelInterfaceOptions options)
    : game(TestGameOptions{.prefsJson = options.prefsJson, .fixtureLevel = "three_plugs.json"}),
      runner(game.engine(), "test") {
  boltfall::configureRunner(runner);
  if (!UIManager::INSTANCE || !GameManager::instance || !PowerUpManager::instance ||
      !game.engine().world().findObjectOfType<Timer>(true) || !UIManager::INSTANCE->TimerText) {
    // Every test here would reach into what is missing.
    throw std::runtime_error("the level scene lacks its interface (UIManager, Timer, PowerUpManager, TimerText)");
  }
  // Set before the first frame, so that frame already sees the wanted count; 0 is taken as a count
  // too.
  if (options.pieces >= 0) gm().totalcount = options.pieces;
  game.frames(1);
}

Timer& LevelInterface::timer() { return *game.engine().world().findObjectOfType<Timer>(true); }

void LevelInterface::tap(const std::string& name) {
  std::string error;
  ASSERT_TRUE(runner.tapObject(name, error)) << error;
}

int LevelInterface::sounds(std::string_view name, std::string_view op, std::size_t fromLine) const {
  int n = 0;
  const auto& lines = game.trace();
  for (std::size_t i = fromLine; i < lines.size(); ++i)
    if (lines[i].value("kind", "") == "sound" && lines[i]["name"] == name && lines[i]["op"] == op) ++n;
  return n;
}

}  // namespace testing_support
