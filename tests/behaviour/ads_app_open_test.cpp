// App-open ads through the game: the start-up requests of the first and of later runs, the show
// on return to the game, none on return from the manager's own full-screen ads, never two in a
// row, a failed show that puts the banner back, and a failed reload that keeps a good ad.
#include <gtest/gtest.h>

#include "platform/ads/banner_view.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_manager.h"
#include "support/ad_play.h"

using testing_support::AdPlay;
using testing_support::AdPlayOptions;

namespace {

// Carries isResession 1, the value a first start writes, so a play built on these prefs goes
// through the start-up of a later run.
constexpr const char* kLaterRun = R"({"Freez": 1, "Freezcount": 0, "Level": 5, "levelnumber": 5, "isResession": 1})";

// Trace times are in seconds and the tests use only differences between them. The line must have a
// "t" field, because operator[] on a const json does not check for a missing key.
double tOf(const nlohmann::json& line) { return line["t"].get<double>(); }

/// The loading backdrop's activation lines switching it on.
std::vector<nlohmann::json> backdropOn(const AdPlay& play) {
  std::vector<nlohmann::json> out;
  // Matching lines are copied in trace order, so back() on the result is the latest time the
  // backdrop came on.
  for (const auto& l : play.game.traceOf("active"))
    if (l["object"] == "loadingAdBG" && l["value"] == true) out.push_back(l);
  return out;
}

}  // namespace

TEST(AdsAppOpen, TheFirstRunAsksForAnAppOpenAdAndNoStaticInterstitial) {
  AdPlay play;
  play.game.seconds(2);
  EXPECT_EQ(play.adLines("appOpen", "request").size(), 1u);
  EXPECT_TRUE(play.adLines("interstitialStatic", "request").empty());
  // The fallback is 0, so reading 1 proves the key is stored and the next start counts as a later
  // run.
  EXPECT_EQ(play.game.engine().prefs().getInt("isResession", 0), 1);
  EXPECT_TRUE(play.ads().IsAppOpenAdLoaded());
  EXPECT_TRUE(play.ads().isAppOpenStateChangeEventRegistered);
}

TEST(AdsAppOpen, ALaterRunAsksForTheStaticInterstitialAtOnceAndTheAppOpenAdFiveSecondsLater) {
  AdPlay play(AdPlayOptions{.prefsJson = kLaterRun});
  // Eight seconds leave room for the start-up steps before the static request as well as the
  // five-second gap after it.
  play.game.seconds(8);
  const auto statics = play.adLines("interstitialStatic", "request");
  const auto appOpens = play.adLines("appOpen", "request");
  ASSERT_EQ(statics.size(), 1u);
  ASSERT_EQ(appOpens.size(), 1u);
  // With the static request at 1.00 s, the app-open request has to come between 5.95 s and 6.05 s.
  EXPECT_NEAR(tOf(appOpens[0]) - tOf(statics[0]), 5.0, 0.05);
}

TEST(AdsAppOpen, ReturningToTheGameShowsTheAppOpenAdAfterItsBackdrop) {
  AdPlay play;
  play.game.seconds(2);
  ASSERT_TRUE(play.ads().IsAppOpenAdLoaded());
  // The last wait outlasts the backdrop's 0.2 s lead but does not close the ad, so the checks
  // below see it still open.
  play.script("app-pause\nwait 1\napp-resume\nwait 1");
  const auto opened = play.adLines("appOpen", "opened");
  ASSERT_EQ(opened.size(), 1u);
  const auto on = backdropOn(play);
  ASSERT_FALSE(on.empty());
  // The backdrop may have come on earlier too, so the gap is measured from its latest activation:
  // on at 4.00 s means opened between 4.18 s and 4.22 s.
  EXPECT_NEAR(tOf(opened[0]) - tOf(on.back()), 0.2, 0.02) << "0.2 s after the backdrop";
  EXPECT_FALSE(play.ads().IsAppOpenAdLoaded()) << "the slot is emptied by the show";
  play.script("ad-watch\nwait 1");
  EXPECT_EQ(play.adLines("appOpen", "closed").size(), 1u);
  EXPECT_EQ(play.game.engine().time().timeScale(), 1);
  EXPECT_EQ(play.adLines("appOpen", "request").size(), 2u) << "reloaded after the dismissal";
}

TEST(AdsAppOpen, AppOpenAdsNeverChain) {
  AdPlay play;
  play.game.seconds(2);
  play.script("app-pause\napp-resume\nwait 0.5\nad-close\nwait 1");  // the reload has loaded by now
  ASSERT_EQ(play.adLines("appOpen", "opened").size(), 1u);
  // A loaded ad must be waiting here. With an empty slot, the missing second show would prove
  // nothing about chaining.
  ASSERT_TRUE(play.ads().IsAppOpenAdLoaded());
  EXPECT_EQ(play.adLines("appOpen", "opened").size(), 1u) << "closing it brings no second one";
  play.script("wait 1\napp-pause\napp-resume\nwait 0.5");
  // The trace is never cleared, so 2 is the first show plus this one.
  EXPECT_EQ(play.adLines("appOpen", "opened").size(), 2u) << "a later return shows the next one";
}

TEST(AdsAppOpen, NoAppOpenAdOnReturnFromAnInterstitialOrARewardedAd) {
  AdPlay play(AdPlayOptions{.prefsJson = kLaterRun});
  play.game.seconds(8.1);  // the static interstitial and the app-open ad (5 s) are loaded
  ASSERT_TRUE(play.ads().IsAppOpenAdLoaded());
  play.ads().ShowInterstitial(InterstitialType::interstitial, 1);
  // Half a second after the close is longer than the 0.2 s backdrop lead, so a show wrongly
  // started by the return would already be in the trace.
  play.script("wait 0.5\nad-close\nwait 0.5");
  EXPECT_TRUE(play.adLines("appOpen", "opened").empty()) << "not on return from an interstitial";
  play.ads().videoConditions = videoConditions::FreezTimer;
  play.ads().ShowRewardedAd();
  play.script("wait 0.5\nad-watch\nwait 0.5");
  EXPECT_TRUE(play.adLines("appOpen", "opened").empty()) << "nor from a rewarded ad";
  play.script("wait 1.2\napp-pause\napp-resume\nwait 0.5");
  // This also proves that the two empty results above did not come from a lack of a loaded ad.
  EXPECT_EQ(play.adLines("appOpen", "opened").size(), 1u) << "the next return of the player's own does";
}

TEST(AdsAppOpen, AFailedShowPutsTheBannerBack) {
  AdPlay play;
  // The banners are pre-loaded about four seconds after initialisation, so a shorter wait would
  // leave no small banner to show in the level.
  play.game.seconds(5.5);
  play.game.engine().scenes().loadScene(6);
  play.game.frames(3);
  ASSERT_TRUE(play.ads().smallBannerView && play.ads().smallBannerView->isShown());
  play.script("ad-fail-next mediation show appOpen\napp-pause\napp-resume\nwait 0.5");
  // The failure has to be in the trace first, since a show that was never tried would leave the
  // banner visible as well.
  ASSERT_EQ(play.adLines("appOpen", "show-failed").size(), 1u);
  EXPECT_TRUE(play.ads().smallBannerView->isShown()) << "the restore step brought it back";
  // No ad opened whose closing could tidy up, so the failure path itself has to release the busy
  // state and the time scale.
  EXPECT_FALSE(play.ads().fullScreenBusy());
  EXPECT_EQ(play.game.engine().time().timeScale(), 1);
}

TEST(AdsAppOpen, AFailedReloadKeepsTheLoadedAd) {
  AdPlay play;
  play.game.seconds(2);
  ASSERT_TRUE(play.ads().IsAppOpenAdLoaded());
  play.script("ad-fail-next mediation load appOpen");
  play.ads().LoadAppOpenAd();
  play.game.seconds(1);
  // The failed load in the trace shows that a request really went out while an ad was held, and
  // was not simply skipped.
  ASSERT_EQ(play.adLines("appOpen", "load-failed").size(), 1u);
  EXPECT_TRUE(play.ads().IsAppOpenAdLoaded());
  play.script("app-pause\napp-resume\nwait 0.5");
  EXPECT_EQ(play.adLines("appOpen", "opened").size(), 1u) << "and it still shows";
}

TEST(AdsAppOpen, TheGamesOwnPauseSurvivesATripToTheBackground) {
  AdPlay play;
  play.game.seconds(2);
  // A scale of 0 stands for a pause the game made itself, which neither the background nor an ad
  // may lift.
  play.game.engine().time().setTimeScale(0);
  play.script("app-pause\nwait 0.5");
  EXPECT_EQ(play.game.engine().time().timeScale(), 0);
  // An app-open ad may show on this return. Closing it has to bring back the scale found before
  // it, 0, and not a fixed 1.
  play.script("app-resume\nwait 0.5\nad-close\nwait 1");
  EXPECT_EQ(play.game.engine().time().timeScale(), 0);
}
