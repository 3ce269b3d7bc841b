// The level's sound, music and vibration switches in the pause panel, played with real taps:
// what a fresh install shows, what each switch silences, what survives a restart, and a scene
// that lacks one of the switch pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "hud/UIManager.h"
#include "platform/audio/audio.h"
#include "platform/harness/runner.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "app/game.h"
#include "support/test_game.h"

using testing_support::TempDir;
using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// A running level with a runner that taps its objects by name. The runner is built from
// game.engine(), so game must stay declared before it. The constructor runs one frame, after which
// the stored switch states show in the pictures and volumes.
struct Level {
  TestGame game;
  pf::ScriptRunner runner;
  explicit Level(TestGameOptions options = {}) : game(std::move(options)), runner(game.engine(), "test") {
    boltfall::configureRunner(runner);
    game.frames(1);
  }
  // ASSERT_TRUE leaves only this helper: a failed tap marks the test as failed, but the test
  // carries on with its next line.
  void tap(const char* name) {
    std::string error;
    ASSERT_TRUE(runner.tapObject(name, error)) << error;
  }
  /// Opens the pause panel and taps the switches named, in order.
  void toggle(std::initializer_list<const char*> switches) {
    // The panel stays open afterwards unless "ResumeButton" is among the names. A test that
    // switches something again therefore calls tap directly, not toggle.
    tap("PauseButton");
    for (const char* s : switches) tap(s);
  }
  // Looks the instance up on each call and dereferences it unchecked, so a UIManager must exist by
  // then.
  UIManager& ui() { return *UIManager::INSTANCE; }
  const std::string& picture(const pf::Ref<pf::UiImage>& image) { return image->picture; }
  // The sound switch is observed here and the music switch at the volume of its own source, so
  // each can be checked without the other.
  float listener() { return game.engine().audio().listenerVolume(); }
  pf::AudioSource& music() { return *ui().BGMusic; }
};

}  // namespace

// The store starts without any of the three keys, so this pins the defaults: all on, with both
// volumes at 1.
TEST(LevelSwitches, AFreshInstallHasEverySwitchOnAndTheMusicAudible) {
  Level level;
  ASSERT_TRUE(UIManager::INSTANCE);
  auto& ui = level.ui();
  EXPECT_TRUE(ui.Sound && ui.Music && ui.Vibration);
  EXPECT_EQ(level.picture(ui.SoundBtnImg), "sound-on");
  EXPECT_EQ(level.picture(ui.MusicBtnImg), "music-on");
  EXPECT_EQ(level.picture(ui.VibrationBtnImg), "vibration-on");
  EXPECT_FLOAT_EQ(level.listener(), 1);
  EXPECT_TRUE(level.music().isPlaying());
  EXPECT_FLOAT_EQ(level.music().volume, 1);
}

// The switch and the taps agree: shown on, a bolt tap buzzes; switched off, it does not.
TEST(LevelSwitches, TheVibrationSwitchShownOnAFreshInstallIsWhatTheTapsDo) {
  // The trace is not cleared between the two taps. The count reaches 1 with the first tap and must
  // still be 1 after the second, which is how the missing buzz shows.
  Level level;
  ASSERT_EQ(level.picture(level.ui().VibrationBtnImg), "vibration-on");
  level.tap("Bolt1");
  EXPECT_EQ(level.game.traceOf("vibrate").size(), 1u) << "a fresh install vibrates, as its switch shows";
  level.game.seconds(0.5);
  // The list ends with ResumeButton to leave the pause panel before the bolt is tapped again.
  level.toggle({"ToggleVibration", "ResumeButton"});
  level.tap("Bolt1");
  EXPECT_EQ(level.game.traceOf("vibrate").size(), 1u) << "switched off: no more vibration";
}

TEST(LevelSwitches, MusicOffKeepsTheMusicPlayingAtVolumeZeroAndTheEffectsAudible) {
  Level level;
  level.toggle({"ToggleMusic"});
  EXPECT_FALSE(level.ui().Music);
  EXPECT_EQ(level.picture(level.ui().MusicBtnImg), "music-off");
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(level.game.engine().prefs().getInt("Music", -1), 0);
  EXPECT_TRUE(level.music().isPlaying()) << "muted by volume, never stopped";
  EXPECT_FLOAT_EQ(level.music().volume, 0);
  EXPECT_FLOAT_EQ(level.listener(), 1);
  // The logged state is the one after the switch: False when the music has just gone off, True
  // when it comes back.
  auto logs = level.game.logTexts("info");
  EXPECT_NE(std::find(logs.begin(), logs.end(), "Current state: False"), logs.end());

  // The pause panel is still open from toggle above, so the switch is tapped directly.
  level.tap("ToggleMusic");
  EXPECT_FLOAT_EQ(level.music().volume, 1) << "heard again at once";
  logs = level.game.logTexts("info");
  EXPECT_NE(std::find(logs.begin(), logs.end(), "Current state: True"), logs.end());
}

TEST(LevelSwitches, SoundOffSilencesTheListenerAndLeavesTheMusicSwitchAlone) {
  Level level;
  // Both are switched off first, so that bringing the sound back can show whether it wrongly
  // brings the music back too.
  level.toggle({"ToggleMusic", "ToggleSounds"});
  EXPECT_EQ(level.picture(level.ui().SoundBtnImg), "sound-off");
  EXPECT_FLOAT_EQ(level.listener(), 0);
  EXPECT_EQ(level.game.engine().prefs().getInt("Sound", -1), 0);

  level.tap("ToggleSounds");
  EXPECT_FLOAT_EQ(level.listener(), 1);
  EXPECT_FLOAT_EQ(level.music().volume, 0) << "music switched off stays silent";
  EXPECT_EQ(level.picture(level.ui().MusicBtnImg), "music-off");
}

TEST(LevelSwitches, StatesSurviveARestart) {
  TempDir dir;
  {
    // The inner scope ends the first game before the second starts on the same directory. The
    // directory is all that carries the states over, and UIManager::INSTANCE must belong to the
    // second game by the time its ui() is read.
    Level first(TestGameOptions{.dataDir = dir.path()});
    first.toggle({"ToggleSounds", "ToggleMusic", "ToggleVibration"});
    EXPECT_EQ(first.picture(first.ui().VibrationBtnImg), "vibration-off");
  }
  Level second(TestGameOptions{.dataDir = dir.path()});
  auto& ui = second.ui();
  // The negated "or" demands that all three are off, not just one of them.
  EXPECT_FALSE(ui.Sound || ui.Music || ui.Vibration);
  EXPECT_EQ(second.picture(ui.SoundBtnImg), "sound-off");
  EXPECT_EQ(second.picture(ui.MusicBtnImg), "music-off");
  EXPECT_EQ(second.picture(ui.VibrationBtnImg), "vibration-off");
  EXPECT_FLOAT_EQ(second.listener(), 0);
  EXPECT_TRUE(second.music().isPlaying());
  EXPECT_FLOAT_EQ(second.music().volume, 0);
}

// An empty stored means that the keys are absent from the store, which is a different case from a
// stored 0.
struct StoredCase {
  const char* name;
  std::optional<int> stored;
  bool on;
};

class StoredSwitch : public testing::TestWithParam<StoredCase> {};

// Only a stored 1 is on; absent reads as on; anything else, written by whatever, is off.
TEST_P(StoredSwitch, OnlyOneCountsAsOn) {
  const StoredCase& c = GetParam();
  // The same number goes under all three keys, so one case checks every switch. A stored 2 gives
  // {"Sound": 2, "Music": 2, "Vibration": 2} and all three must read as off, while the absent case
  // keeps the empty object and reads as on.
  std::string prefs = "{}";
  if (c.stored)
    prefs = "{\"Sound\": " + std::to_string(*c.stored) + ", \"Music\": " + std::to_string(*c.stored) +
            ", \"Vibration\": " + std::to_string(*c.stored) + "}";
  Level level(TestGameOptions{.prefsJson = prefs});
  auto& ui = level.ui();
  EXPECT_EQ(ui.Sound, c.on);
  EXPECT_EQ(ui.Music, c.on);
  EXPECT_EQ(ui.Vibration, c.on);
  EXPECT_EQ(level.picture(ui.SoundBtnImg), c.on ? "sound-on" : "sound-off");
  EXPECT_EQ(level.picture(ui.VibrationBtnImg), c.on ? "vibration-on" : "vibration-off");
  // The flag alone is not enough: the volumes must follow it from the first frame, without a tap.
  EXPECT_FLOAT_EQ(level.listener(), c.on ? 1 : 0);
  EXPECT_FLOAT_EQ(level.music().volume, c.on ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Level, StoredSwitch,
                         testing::Values(StoredCase{"Absent", std::nullopt, true}, StoredCase{"One", 1, true},
                                         StoredCase{"Zero", 0, false}, StoredCase{"Two", 2, false},
                                         StoredCase{"MinusOne", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSwitches, AMissingSwitchPictureIsLoggedAndTheSwitchesAfterItAreLeftAlone) {
  // Every switch is stored as off, so a switch still showing "on" after the first frame was never
  // reached. The expectations below fix the order of the start: coins, music, sound, vibration.
  TestGame game(TestGameOptions{.prefsJson = R"({"Coins": 7, "Music": 0, "Sound": 0, "Vibration": 0})"});
  // TestGame is used directly because Level's constructor already runs the first frame, which
  // would apply the switches before the picture could be taken away.
  ASSERT_TRUE(UIManager::INSTANCE);
  UIManager& ui = *UIManager::INSTANCE;
  ui.SoundBtnImg = nullptr;  // before the scene starts
  game.frames(1);
  EXPECT_EQ(ui.coinText->text(), "7");
  EXPECT_EQ(ui.MusicBtnImg->picture, "music-off") << "applied before the missing picture";
  EXPECT_FLOAT_EQ(ui.BGMusic->volume, 0);
  // The stored 0 would have set the listener to 0. It is still 1, so the missing picture is
  // noticed before the volume is touched.
  EXPECT_FLOAT_EQ(game.engine().audio().listenerVolume(), 1) << "sound is where the guard stopped";
  EXPECT_EQ(ui.VibrationBtnImg->picture, "vibration-on") << "left as the scene has it";
  // Exactly one error may name the field: none would hide the problem, and more would repeat it.
  auto errors = game.logTexts("error");
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("SoundBtnImg") != std::string::npos; }),
            1);
}
