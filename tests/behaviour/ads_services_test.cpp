// The ad manager's shared services: unit identifiers and their validity cache, and the
// application's pause and resume around the game's own pause.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/harness/script.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "support/ad_play.h"

using testing_support::AdPlay;

namespace {
// Counts log entries, not occurrences: an entry holding the text twice adds one, as the comparison
// gives 0 or 1.
int errorsContaining(const AdPlay& play, const std::string& text) {
  int n = 0;
  for (const auto& e : play.game.logTexts("error")) n += e.find(text) != std::string::npos;
  return n;
}
}  // namespace

// IsValidID takes the identifier by reference and strips the spaces in place. The verdict is kept
// in the preferences under the name passed second, and it holds only for the identifier it was
// made for, so a changed one is checked afresh.
TEST(AdsServices, AnIdentifierIsCleanedOfSpacesAndCheckedAgainWhenItChanges) {
  AdPlay play;
  auto& ads = play.ads();
  std::string id = " ca-app-pub-3940256099942544 / 1033173712 ";
  EXPECT_TRUE(ads.IsValidID(id, "interstitialStatic"));
  EXPECT_EQ(id, "ca-app-pub-3940256099942544/1033173712") << "the field holds the cleaned value";

  std::string bad = "pub-123";
  EXPECT_FALSE(ads.IsValidID(bad, "interstitial"));
  EXPECT_FALSE(ads.IsValidID(bad, "interstitial"));
  EXPECT_EQ(errorsContaining(play, "Invalid ID Found Against 'interstitial'"), 1) << "logged once, refused after";

  // Corrected in a new build: the cached verdict was for another identifier.
  std::string fixed = "ca-app-pub-3940256099942544/8691691433";
  EXPECT_TRUE(ads.IsValidID(fixed, "interstitial"));
  EXPECT_EQ(play.game.engine().prefs().getInt("interstitial", -1), 1);
  // And spaces in the scene's text are cleaned on every run, cached verdict or not.
  std::string spaced = "ca-app-pub-3940256099942544/ 8691691433";
  EXPECT_TRUE(ads.IsValidID(spaced, "interstitial"));
  EXPECT_EQ(spaced, fixed);
}

// A second pause arrives while the scale is already 0. It must not save that 0 as the value to
// return to, or the single resume would leave the game stopped.
TEST(AdsServices, TheBackgroundStopsTheGameAndTheReturnPutsItBack) {
  AdPlay play;
  play.game.seconds(1);
  auto& engine = play.game.engine();
  play.script("app-pause");
  EXPECT_EQ(engine.time().timeScale(), 0);
  EXPECT_TRUE(engine.audio().listenerPaused());
  play.script("app-pause\napp-resume");  // paused twice, as a device asleep under an ad
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_FALSE(engine.audio().listenerPaused());
  EXPECT_FALSE(engine.audio().backgroundPaused());
}

// Resuming restores what the pause found instead of a fixed running state. Here that is a scale of
// 0 and a paused listener, both owned by the pause screen until PauseButton(false).
TEST(AdsServices, TheGamesOwnPauseSurvivesATripToTheBackground) {
  AdPlay play;
  play.game.seconds(1);
  auto& engine = play.game.engine();
  play.ui().PauseButton(true);
  play.script("app-pause\nwait 1\napp-resume\nwait 1");
  EXPECT_EQ(engine.time().timeScale(), 0) << "the pause screen still holds the game";
  EXPECT_TRUE(engine.audio().listenerPaused()) << "and its sound";
  play.ui().PauseButton(false);
  EXPECT_FALSE(engine.audio().listenerPaused());
}

// The report is logged on an ordinary close as well, despite its wording. The text must end right
// after "error :", meaning that no error is given.
TEST(AdsServices, TheAdInspectorOpensAPanelAndReportsWhenClosed) {
  AdPlay play;
  play.game.seconds(1);
  play.ads().ShowAdInspector();
  play.game.frames(2);
  ASSERT_TRUE(play.game.engine().world().findByName("AdInspectorText"));
  play.script("ad-close\nframes 3");
  bool reported = false;
  for (const auto& t : play.game.logTexts("info")) reported = reported || t.ends_with("Failed to Show Ad Inspector. error :");
  EXPECT_TRUE(reported);
}

// The command parses without trouble and fails only when it runs. run() then returns 1, and the
// error names the script and its line, "test:1", so a failing script can be traced to the command.
TEST(AdsServices, AdWatchWithNothingOnScreenFailsTheScript) {
  AdPlay play;
  pf::ParsedScript parsed = pf::parseScript("ad-watch", "test");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(play.runner.run(parsed.commands), 1);
  EXPECT_NE(play.runner.error().find("test:1: ad-watch: no full-screen ad is on screen"), std::string::npos)
      << play.runner.error();
}
