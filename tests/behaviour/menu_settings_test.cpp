// The menu's sound, music and vibration switches: what a stored state looks and sounds like when
// the menu starts, what a toggle changes, and that the sound switch carries into a level.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "shell/MenuManager.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// Index of the menu in the scene list. Level scenes lie above it: the last test here calls
// LoadLevel(1) and expects scene 2.
constexpr int kMenuScene = 1;

TestGameOptions menuWith(std::string prefsJson = "") {
  return TestGameOptions{.scene = kMenuScene, .prefsJson = std::move(prefsJson)};
}

// Dereferences the singleton without a null check, so a TestGame must be alive and have run a
// frame first, as in each test here. The reference must not outlive that game.
MenuManager& menuOf() { return *MenuManager::Instance.get(); }

std::string pictureOf(const pf::Ref<pf::UiImage>& image) { return image ? image->picture : "<none>"; }

}  // namespace

TEST(MenuSettings, StoredStatesAreShownAndHeardAtMenuStart) {
  struct Case {
    const char* prefs;
    bool on;
  } cases[] = {{"", true},  // a fresh install starts with every switch on
               {R"({"Sound": 1, "Music": 1, "Vibration": 1})", true},
               {R"({"Sound": 0, "Music": 0, "Vibration": 0})", false},
               {R"({"Sound": 2, "Music": 2, "Vibration": 2})", false}};  // anything but 1 is off
  // Each case builds its own TestGame, so one row's preferences and menu state cannot leak into
  // the next.
  for (const Case& c : cases) {
    TestGame game(menuWith(c.prefs));
    game.frames(1);
    MenuManager& m = menuOf();
    EXPECT_EQ(m.Sound, c.on) << c.prefs;
    EXPECT_EQ(pictureOf(m.SoundBtnImg), c.on ? "sound-on" : "sound-off") << c.prefs;
    EXPECT_EQ(pictureOf(m.MusicBtnImg), c.on ? "music-on" : "music-off") << c.prefs;
    EXPECT_EQ(pictureOf(m.VibrationBtnImg), c.on ? "vibration-on" : "vibration-off") << c.prefs;
    // The sound switch acts on the listener volume and the music switch on the track's own volume.
    // All rows set both alike, so only the mixed test further down tells the two apart.
    EXPECT_FLOAT_EQ(game.engine().audio().listenerVolume(), c.on ? 1 : 0) << c.prefs;
    ASSERT_TRUE(m.BGMusic);
    EXPECT_FLOAT_EQ(m.BGMusic->volume, c.on ? 1 : 0) << c.prefs;
    EXPECT_TRUE(m.BGMusic->isPlaying()) << "muted by volume, never stopped";
  }
}

TEST(MenuSettings, TogglesStoreTheNewStateAndLogIt) {
  struct Case {
    const char* button;
    const char* key;
  } cases[] = {{"ToggleSounds", "Sound"}, {"ToggleMusic", "Music"}, {"ToggleVibration", "Vibration"}};
  for (const Case& c : cases) {
    TestGame game(menuWith());
    game.frames(1);
    MenuManager& m = menuOf();
    // The same string names the button's object in the scene and the method called on the menu, so
    // renaming either one breaks the case.
    ASSERT_TRUE(m.gameObject().world().findByName(c.button)) << c.button;
    m.callMethod(c.button);
    // The fallback of -1 keeps a key that was never written from passing as a stored 0.
    EXPECT_EQ(game.engine().prefs().getInt(c.key, -1), 0) << c.button;
    m.callMethod(c.button);
    EXPECT_EQ(game.engine().prefs().getInt(c.key, -1), 1) << c.button;
    auto logs = game.logTexts("info");
    // Two toggles from the on state give one False and then one True. Counting exactly one of each
    // also catches a toggle that logs twice.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Current state: False"), 1) << c.button;
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Current state: True"), 1) << c.button;
  }
}

TEST(MenuSettings, SoundOnAgainLeavesSwitchedOffMusicSilent) {
  TestGame game(menuWith());
  game.frames(1);
  MenuManager& m = menuOf();
  // Music off sets the track to 0. Sound off and on again then moves the listener to 0 and back to
  // 1, and must leave the track at 0.
  m.ToggleMusic();
  m.ToggleSounds();
  m.ToggleSounds();
  EXPECT_FLOAT_EQ(game.engine().audio().listenerVolume(), 1);
  EXPECT_FLOAT_EQ(m.BGMusic->volume, 0);
  EXPECT_EQ(pictureOf(m.MusicBtnImg), "music-off");
  EXPECT_EQ(pictureOf(m.SoundBtnImg), "sound-on");
}

TEST(MenuSettings, SoundOffInTheMenuStartsTheLevelSilent) {
  TestGame game(menuWith());
  game.frames(1);
  game.seconds(1.1);
  menuOf().ToggleSounds();
  menuOf().LoadLevel(1);
  game.seconds(1.3);
  // Asserted before the volume is read: a silent listener while the menu is still the active scene
  // would prove nothing about the level.
  ASSERT_EQ(game.engine().scenes().activeSceneIndex(), 2);
  game.frames(2);
  EXPECT_EQ(game.engine().prefs().getInt("Sound", -1), 0);
  EXPECT_FLOAT_EQ(game.engine().audio().listenerVolume(), 0);
}
