// Rewarded ads through the game: the freeze refill of an empty power-up, watched, left early,
// with either order of the earned and closed events, and tapped twice; the time scale under the
// ad; the offline message; initialisation started by the first request after the network
// returns, and given up when it never answers.
#include <gtest/gtest.h>

#include "platform/ads/mediation_network.h"
#include "platform/engine.h"
#include "platform/ui/text_label.h"
#include "platform/prefs/prefs.h"
#include "support/ad_play.h"

using testing_support::AdPlay;

namespace {

/// From level 5 with no freeze charge: the empty power-up's reward panel, then its ad button.
constexpr const char* kAskForFreeze = R"(
tap-object FreezTime
wait 0.5
tap-object freezeTimerewardbutton
wait 0.5
)";

double tOf(const nlohmann::json& line) { return line["t"].get<double>(); }

}  // namespace

// Follows one refill from the empty power-up to the running freeze. The earned event does not
// grant at once: the charge is written 0.2 s later, then spent, so the preference goes 0, 1, 0 and
// only the trace still shows the 1.
TEST(AdsRewarded, AWatchedRefillAddsOneChargeAndStartsTheFreezeAfterTheEarnedEvent) {
  AdPlay play;
  play.untilRewardedReady();
  ASSERT_TRUE(play.ads().IsRewardedLoaded());
  play.script(kAskForFreeze);
  ASSERT_EQ(play.adLines("rewarded", "opened").size(), 1u);
  EXPECT_EQ(play.game.engine().time().timeScale(), 0) << "the game is paused under the ad";
  play.script("ad-watch\nwait 1");

  const auto earned = play.adLines("rewarded", "earned");
  ASSERT_EQ(earned.size(), 1u);
  // The kind is tested first because only lines of kind "pref" are sure to have a key; indexing a
  // const json object with an absent key is undefined.
  const int grant = play.game.find([](const nlohmann::json& l) {
    return l["kind"] == "pref" && l["key"] == "Freezcount" && l.value("value", -1) == 1;
  });
  // This has to stop the test on failure, since the index is used on the trace in the next line.
  ASSERT_GE(grant, 0) << "Freezcount went up by one";
  EXPECT_GE(tOf(play.game.trace()[grant]) - tOf(earned[0]), 0.2 - 1e-9) << "granted 0.2 s of real time after";
  EXPECT_EQ(play.game.engine().prefs().getInt("Freezcount", -1), 0) << "the new charge is spent at once";
  // The search starts at the grant, so a freeze image switched on earlier cannot satisfy it.
  const int freeze = play.game.find(
      [](const nlohmann::json& l) { return l["kind"] == "active" && l["object"] == "freezImg" && l["value"] == true; },
      grant);
  EXPECT_GE(freeze, 0) << "the freeze starts";
  EXPECT_EQ(play.game.engine().time().timeScale(), 1) << "the time scale comes back as it was";
}

// The ad is closed by hand about a second after it opened, before its reward is earned. The 6 s
// that follow leave room for a delayed grant to show itself.
TEST(AdsRewarded, LeftEarlyGrantsNothing) {
  AdPlay play;
  play.untilRewardedReady();
  play.script(std::string(kAskForFreeze) + "wait 1\nad-close\nwait 6");
  EXPECT_EQ(play.adLines("rewarded", "earned").size(), 0u);
  EXPECT_EQ(play.adLines("rewarded", "closed").size(), 1u);
  EXPECT_EQ(play.prefWrites("Freezcount", 1), 0);
  EXPECT_EQ(play.game.engine().time().timeScale(), 1);
}

namespace {
class RewardOrder : public ::testing::TestWithParam<const char*> {};
}  // namespace

// The grant may not depend on which event comes last. With closed-first the ad is already gone
// when the reward arrives, and it must still be granted, once.
TEST_P(RewardOrder, EarnedAndClosedInEitherOrderGrantOnce) {
  AdPlay play;
  play.script(std::string("ad-reward-order mediation ") + GetParam());
  play.untilRewardedReady();
  play.script(std::string(kAskForFreeze) + "ad-watch\nwait 2");
  const auto events = play.adLines("rewarded", "");
  std::vector<std::string> order;
  for (const auto& e : events)
    if (e["event"] == "earned" || e["event"] == "closed") order.push_back(e["event"]);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], std::string(GetParam()) == "closed-first" ? "closed" : "earned");
  EXPECT_EQ(play.prefWrites("Freezcount", 1), 1) << "exactly one grant";
  // After the close the field may be empty or hold a newly requested ad; what it must not hold is
  // the destroyed one.
  EXPECT_FALSE(play.ads().rewardedAd && play.ads().rewardedAd->isDestroyed()) << "a reload, not the old ad";
}

INSTANTIATE_TEST_SUITE_P(AdsRewarded, RewardOrder, ::testing::Values("earned-first", "closed-first"));

// A request waits 0.2 s before its show, and a second one made 0.1 s into that wait must not queue
// another show.
TEST(AdsRewarded, TwoRequestsAFewFramesApartShowOneAd) {
  AdPlay play;
  play.untilRewardedReady();
  play.script("tap-object FreezTime\nwait 0.5");
  play.ui().WatchVdoAdForFreezTime();
  play.game.seconds(0.1);
  play.ui().WatchVdoAdForFreezTime();  // a second caller, inside the 0.2 s before the show
  play.game.seconds(0.5);
  play.script("ad-watch\nwait 1");
  // No time passes between this call and the counts below, so an ad it asks for cannot have opened
  // yet and the count stays at 1.
  play.ui().WatchVdoAdForFreezTime();  // and the ad's own button after it closed: a new ad, later
  EXPECT_EQ(play.adLines("rewarded", "opened").size(), 1u);
  EXPECT_EQ(play.adLines("rewarded", "show-failed").size(), 0u);
  EXPECT_EQ(play.prefWrites("Freezcount", 1), 1);
}

// The message is checked on both sides of its 0.8 s: still up at 0.75 s, gone at 0.85 s.
TEST(AdsRewarded, OfflineTheRefillSaysSoForALittleWhile) {
  AdPlay play;
  play.untilRewardedReady();
  play.script("network off\ntap-object FreezTime\nwait 0.5");
  play.ui().WatchVdoAdForFreezTime();
  EXPECT_EQ(play.ui().Msg->text(), "NO INTERNET CONNECTION !!!");
  EXPECT_TRUE(play.ui().MsgPanel->activeSelf());
  play.game.seconds(0.75);
  EXPECT_TRUE(play.ui().MsgPanel->activeSelf());
  play.game.seconds(0.1);
  EXPECT_FALSE(play.ui().MsgPanel->activeSelf()) << "gone after 0.8 s";
  EXPECT_EQ(play.adLines("rewarded", "opened").size(), 0u);
}

// Initialisation is not retried by itself when the network comes back; a load request sets it off.
// That request is not kept for later, so the caller has to ask again once the status is
// Initilized.
TEST(AdsRewarded, TheFirstRequestAfterTheNetworkReturnsOnlyStartsInitialisation) {
  AdPlay play;
  play.script("network off\nwait 9");
  EXPECT_EQ(play.analytics("Ad_Initilization").size(), 0u) << "no initialisation offline";
  EXPECT_EQ(play.ads().initilizeStatus, InitilizeStatus::None);
  play.script("network on");
  play.ads().LoadRewardedAd(RewardedType::rewardedVideo);
  EXPECT_EQ(play.ads().initilizeStatus, InitilizeStatus::Initilizing);
  EXPECT_EQ(play.adLines("rewarded", "request").size(), 0u) << "the request itself is dropped";
  play.game.seconds(0.5);
  EXPECT_EQ(play.ads().initilizeStatus, InitilizeStatus::Initilized);
  play.ads().LoadRewardedAd(RewardedType::rewardedVideo);
  EXPECT_EQ(play.adLines("rewarded", "request").size(), 1u);
}

// The checks at 29 s and 31 s enclose the time limit. Failed is not final: the next load request
// starts a new attempt, which here gets its answer.
TEST(AdsRewarded, AnInitialisationThatNeverAnswersFailsAndIsTriedAgain) {
  AdPlay play;
  play.script("ad-init mediation hang\nwait 29");
  EXPECT_EQ(play.ads().initilizeStatus, InitilizeStatus::Initilizing);
  play.script("wait 2");
  EXPECT_EQ(play.ads().initilizeStatus, InitilizeStatus::Failed);
  EXPECT_EQ(play.analytics("Ad_Initilization", "AdRequestFail").size(), 1u);
  play.script("ad-init mediation ok");
  play.ads().LoadRewardedAd(RewardedType::rewardedVideo);
  play.game.seconds(0.5);
  EXPECT_EQ(play.ads().initilizeStatus, InitilizeStatus::Initilized);
}

// While a request is pending its ad occupies the field, which would block the format for good if
// the network never answered. By 69 s, about 62 s after the request, the manager has cleared the
// field and sent the fail event, and a new load goes through.
TEST(AdsRewarded, ALoadThatNeverAnswersIsGivenUpAndTheFormatIsFreeAgain) {
  AdPlay play;
  play.script("ad-latency mediation rewarded 100000000\nwait 8");
  ASSERT_TRUE(play.ads().rewardedAd) << "requested at 7 s";
  play.script("wait 61");
  EXPECT_FALSE(play.ads().rewardedAd);
  EXPECT_EQ(play.analytics("Ad_RewardedVideo", "AdRequestFail").size(), 1u);
  play.script("ad-latency mediation rewarded 0.5");
  play.ads().LoadRewardedAd(RewardedType::rewardedVideo);
  // Slightly longer than the 0.5 s latency just set, so the answer has arrived when the ad is
  // checked.
  play.game.seconds(0.6);
  EXPECT_TRUE(play.ads().IsRewardedLoaded());
}

// No closed event follows a failed show, so the failure itself must hide the loading background,
// restore the time scale and release the full-screen state. A busy state left behind would block
// later ads.
TEST(AdsRewarded, AShowThatFailsRestoresTheScreenAndGrantsNothing) {
  AdPlay play;
  play.untilRewardedReady();
  play.script(std::string("ad-fail-next mediation show rewarded\n") + kAskForFreeze + "wait 1");
  EXPECT_EQ(play.adLines("rewarded", "show-failed").size(), 1u);
  EXPECT_FALSE(play.ads().LoadingAdBG()->activeSelf());
  EXPECT_EQ(play.game.engine().time().timeScale(), 1);
  EXPECT_FALSE(play.ads().fullScreenBusy());
  EXPECT_EQ(play.prefWrites("Freezcount", 1), 0);
}

// The kind of reward is read when it is granted, not when the ad was asked for. The ad is
// requested for a freeze, the field changes while it is up, and the one charge goes to
// Unscrewcount.
TEST(AdsRewarded, TheGrantFollowsTheNewestRewardKind) {
  AdPlay play;
  play.untilRewardedReady();
  play.script(std::string(kAskForFreeze) + "wait 1");
  play.ads().videoConditions = videoConditions::Unscrew;  // changed while the ad is up
  play.script("ad-watch\nwait 1");
  EXPECT_EQ(play.prefWrites("Freezcount", 1), 0);
  EXPECT_EQ(play.prefWrites("Unscrewcount", 1), 1);
}

TEST(AdsRewarded, DoubleCoinsOnTheWinScreenIsARewardedAd) {
  AdPlay play(testing_support::AdPlayOptions{.prefsJson = R"({"Level": 5, "levelnumber": 5, "Coins": 10})"});
  play.untilRewardedReady();
  // Written straight into the preferences in place of winning a level. The reward adds this amount
  // once more to the saved coins: 10 + 7 = 17.
  play.game.engine().prefs().setInt("CoinCollected", 7);
  play.ui().WatchVideoToDoubleCoins();
  play.game.seconds(0.5);
  play.script("ad-watch\nwait 1");
  EXPECT_EQ(play.game.engine().prefs().getInt("Coins", 0), 17);
}
