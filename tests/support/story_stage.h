#pragma once
// A story level for the ending tests: the three-plug board with a small stage built over it
// (tests/fixtures/scenes/story_stage.json): the camera mover and its views, the animal, thief,
// player character and path, cage door, police man, four birds, the ape with chains and girl,
// and the fight's hero. The controller's story fields are wired to it; nothing has run yet.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/harness/runner.h"
#include "platform/scene/object.h"
#include "puzzle/GameManager.h"
#include "support/test_game.h"

namespace testing_support {

/// Story events are looked for within this many seconds of when they are due (a few frames).
inline constexpr double kSlack = 0.05;

/// Exactly one of `times` lies within kSlack of `at`; the failure lists them all.
::testing::AssertionResult onceNear(const std::vector<double>& times, double at);

class StoryStage {
 public:
  /// Loads the level in `mode`, builds and wires the stage. No frame has run.
  explicit StoryStage(GameManager::Modes mode);

  TestGame game;
  pf::ScriptRunner runner;

  GameManager& gm() { return *GameManager::instance; }
  /// The stage object of that name (the test fails when there is none).
  pf::Object& object(const char* name);
  /// Real seconds since the run began, as the trace's "t" counts them.
  double now();
  /// Runs frames until `t` (real seconds since start) has been reached.
  void runUntil(double t);
  /// The board is cleared: every piece counted.
  void clearBoard() { gm().donecount = gm().totalcount; }
  /// Taps the first active object of this name (the press frame and the release frame).
  void tap(const std::string& name);

  /// "t" of every trace line of this kind whose `key` is `value` (and, when `object` is given,
  /// whose "object" is it), in order.
  std::vector<double> timesOf(std::string_view kind, std::string_view key, std::string_view value,
                              std::string_view object = {}) const;
  /// "t" of every "play" request of the sound.
  std::vector<double> soundTimes(std::string_view name) const { return timesOf("sound", "name", name); }
  /// "t" of every trigger fired on the object.
  std::vector<double> triggerTimes(std::string_view object, std::string_view trigger) const {
    return timesOf("trigger", "name", trigger, object);
  }
};

}  // namespace testing_support
