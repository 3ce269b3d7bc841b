// Interstitials through the game: the splash's static interstitial, the level-end interstitial
// over the fail screen (watched, or failing to show), ad removal, the determinism of a run.
#include <gtest/gtest.h>

#include "platform/ads/mediation_network.h"
#include "platform/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "support/ad_play.h"

using testing_support::AdPlay;
using testing_support::AdPlayOptions;

namespace {
/// A later run: the start-up requests load the static interstitial.
constexpr const char* kLaterRun = R"({"isResession": 1, "Level": 5, "levelnumber": 5})";
}  // namespace

// The scene is the splash (index 0) and the preferences mark a later run, so the static
// interstitial loads and opens within the first 1.5 s. Watching it must put the time scale back
// from 0 to 1, or the splash would never reach the menu.
TEST(AdsInterstitial, TheSplashShowsTheStaticInterstitialOnceOnALaterRun) {
  AdPlay play(AdPlayOptions{.scene = 0, .prefsJson = kLaterRun});
  play.game.seconds(1.5);
  ASSERT_EQ(play.adLines("interstitialStatic", "opened").size(), 1u);
  EXPECT_EQ(play.game.engine().time().timeScale(), 0);
  play.script("ad-watch\nwait 1");
  EXPECT_EQ(play.adLines("interstitialStatic", "opened").size(), 1u) << "asked on every frame, shown once";
  EXPECT_EQ(play.adLines("interstitialStatic", "show-failed").size(), 0u);
  EXPECT_EQ(play.adLines("interstitial", "request").size(), 1u) << "the normal one is requested after it";
  EXPECT_EQ(play.game.engine().time().timeScale(), 1);
  // The splash only moves on with game time, so this wait runs after the ad has closed and the
  // time scale is 1 again.
  play.script("wait 8");
  EXPECT_EQ(play.game.engine().scenes().activeSceneIndex(), 1) << "the menu follows";
}

// Empty preferences stand for a first run. The run writes isResession as 1 itself, so the next
// start counts as a later one and may show the static interstitial.
TEST(AdsInterstitial, AFirstRunShowsNoStartUpInterstitial) {
  AdPlay play(AdPlayOptions{.scene = 0, .prefsJson = "{}"});
  play.game.seconds(3);
  EXPECT_EQ(play.adLines("interstitialStatic", "").size(), 0u);
  EXPECT_EQ(play.game.engine().prefs().getInt("isResession", 0), 1);
}

// Two things hold the game here, the ad and the fail screen below it. Closing the ad must give
// back the scale it found, which is 0, and not simply set it to 1.
TEST(AdsInterstitial, TheFailScreenStaysPausedAfterAnInterstitialOverIt) {
  AdPlay play(AdPlayOptions{.prefsJson = kLaterRun});
  play.game.seconds(1.5);
  // The static ad can answer for the normal type: the one that opens below is interstitialStatic,
  // although the query names interstitial.
  ASSERT_TRUE(play.ads().IsInterstitialLoaded(InterstitialType::interstitial));
  play.ui().CallFail();
  play.game.seconds(0.5);
  ASSERT_EQ(play.adLines("interstitialStatic", "opened").size(), 1u);
  EXPECT_EQ(play.game.engine().time().timeScale(), 0);
  play.script("ad-watch\nwait 1");
  EXPECT_EQ(play.game.engine().time().timeScale(), 0) << "the fail screen holds the game";
  EXPECT_TRUE(play.ui().FailPanel->activeSelf());
}

// A show that fails never sends a closed event, so the failure path has to restore the state by
// itself: the loading background goes away, and the scale stays at the fail screen's 0.
TEST(AdsInterstitial, TheFailScreenStaysPausedAfterAFailedShow) {
  AdPlay play(AdPlayOptions{.prefsJson = kLaterRun});
  play.game.seconds(1.5);
  // The failure is armed for the next show, so it has to come before CallFail asks for one.
  play.script("ad-fail-next mediation show all");
  play.ui().CallFail();
  play.game.seconds(1);
  EXPECT_EQ(play.adLines("interstitialStatic", "show-failed").size(), 1u);
  EXPECT_EQ(play.game.engine().time().timeScale(), 0);
  EXPECT_FALSE(play.ads().LoadingAdBG()->activeSelf());
}

TEST(AdsInterstitial, AfterAdRemovalInterstitialsAreRefusedAndRewardedAdsStillWork) {
  AdPlay play(AdPlayOptions{.prefsJson = kLaterRun});
  play.game.seconds(8.1);
  ASSERT_TRUE(play.ads().IsInterstitialLoaded(InterstitialType::interstitial));
  play.ads().RemovedAdsSuccess();
  EXPECT_FALSE(play.ads().interstitialStatic) << "what is destroyed is forgotten";
  EXPECT_FALSE(play.ads().IsInterstitialLoaded(InterstitialType::interstitial));
  // Both calls are made directly, past any check in the screens, so the refusal has to come from
  // the manager itself. The counts below cover the trace since the start, not just this second.
  play.ads().LoadInterstitial(InterstitialType::interstitial);
  play.ads().ShowInterstitial(InterstitialType::interstitial, 1);
  play.game.seconds(1);
  EXPECT_EQ(play.adLines("interstitial", "request").size(), 0u);
  EXPECT_EQ(play.adLines("interstitialStatic", "opened").size(), 0u);

  play.ui().WatchVdoAdForFreezTime();
  play.game.seconds(0.5);
  play.script("ad-watch\nwait 1");
  EXPECT_EQ(play.prefWrites("Freezcount", 1), 1);
  // A long stretch lets delayed work of the destroyed ads come due, such as the give-up of an
  // unanswered load, which takes about a minute. The message on the next line is built only on
  // failure, so front() is not called on an empty list.
  play.game.seconds(70);
  EXPECT_TRUE(play.game.logTexts("error").empty()) << play.game.logTexts("error").front();
}

// Handlers of a replaced ad can still fire. They must compare themselves with the current ad
// before clearing the field, or a late failure would throw away the request that took its place.
TEST(AdsInterstitial, ALateEventOfAnOldAdLeavesTheNewRequestBe) {
  AdPlay play(AdPlayOptions{.prefsJson = kLaterRun});
  play.game.seconds(1.5);
  // This second owner keeps the old ad alive through the reset below, so its handlers can still be
  // called by hand.
  auto old = play.ads().interstitialStatic;
  ASSERT_TRUE(old);
  // A newer request replaces it (as after a reload), then the old ad reports failing.
  play.ads().interstitialStatic.reset();
  play.ads().LoadInterstitial(InterstitialType::interstitialStatic);
  auto fresh = play.ads().interstitialStatic;
  ASSERT_TRUE(fresh && fresh != old);
  old->handlers.failedToLoad(pf::ads::AdError{3, "late"});
  old->handlers.closed();
  // Two frames give work that the handlers put off a chance to run before the field is checked.
  play.game.frames(2);
  EXPECT_EQ(play.ads().interstitialStatic, fresh);
}

// Each run builds its own AdPlay and destroys it at the end, so state left behind by the first run
// would show as a difference in the second. Whole trace lines are compared as text, times
// included.
TEST(AdsInterstitial, TheSameSeedScriptAndDataGiveTheSameTrace) {
  auto run = [] {
    AdPlay play(AdPlayOptions{.scene = 0, .prefsJson = kLaterRun});
    play.script("wait 1.5\nad-watch\nwait 9\ntap-object lvl1\nwait 3");
    std::vector<std::string> lines;
    for (const auto& l : play.game.trace()) lines.push_back(l.dump());
    return lines;
  };
  EXPECT_EQ(run(), run());
}
