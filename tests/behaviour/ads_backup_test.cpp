// The backup ad network through the game: the freeze refill and the double coins from it when
// the mediation network has nothing, one grant each; the total-memory gate that keeps it off for
// good; the daily double claim; one remove-ads key for both networks; remote identifier changes;
// its callbacks carried to the main thread.
#include <gtest/gtest.h>

#include "ads/AdsManager_Backup.h"
#include "platform/ads/backup_network.h"
#include "platform/ads/mediation_network.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/text_label.h"
#include "progress/DailyRewardHandler.h"
#include "support/ad_play.h"
#include "support/test_engine.h"

using testing_support::AdPlay;
using testing_support::AdPlayOptions;

namespace {

// The script begins and ends with a line break, so callers can append further steps such as
// ad-watch directly to it.
constexpr const char* kAskForFreeze = R"(
tap-object FreezTime
wait 0.5
tap-object freezeTimerewardbutton
wait 0.5
)";

// The instance is looked up on each call and dereferenced unchecked, so an AdPlay must already be
// alive when a test calls this.
AdsManager_Backup& backup() { return *AdsManager_Backup::Instance.get(); }

}  // namespace

TEST(AdsBackup, ItInitialisesAndLoadsBothPlacementsAtStart) {
  AdPlay play;
  play.game.seconds(2);
  EXPECT_EQ(backup().initilizeStatus, AdsManager_Backup::InitilizeStatus::Initilized);
  EXPECT_TRUE(backup().isInterstitialLoaded);
  EXPECT_TRUE(backup().isRewardedLoaded);
  // The fourth argument narrows the trace to the backup network. A count of one also rules out a
  // placement loaded twice at start.
  EXPECT_EQ(play.adLines("interstitial", "loaded", "backup").size(), 1u);
  EXPECT_EQ(play.adLines("rewarded", "loaded", "backup").size(), 1u);
}

TEST(AdsBackup, WithTheFirstNetworkEmptyTheFreezeRefillComesFromTheBackupWithOneGrant) {
  AdPlay play;
  // The fill is switched off before any time passes, so the mediation network has no chance to
  // load an ad during start-up.
  play.script("ad-fill mediation all off");
  play.untilRewardedReady();
  ASSERT_FALSE(play.ads().IsRewardedLoaded());
  play.script(std::string(kAskForFreeze) + "ad-watch\nwait 1");
  EXPECT_EQ(play.adLines("rewarded", "opened", "backup").size(), 1u);
  // The grant is spent at once and the stored count ends at 0, so the write of 1 in between is the
  // evidence that it was paid.
  EXPECT_EQ(play.prefWrites("Freezcount", 1), 1) << "exactly one grant";
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(play.game.engine().prefs().getInt("Freezcount", -1), 0) << "spent on the freeze at once";
  EXPECT_EQ(play.game.engine().time().timeScale(), 1);
  EXPECT_EQ(play.adLines("rewarded", "request", "backup").size(), 2u) << "reloaded after the show";
}

TEST(AdsBackup, ABackupRewardedAdLeftEarlyGrantsNothing) {
  AdPlay play;
  play.script("ad-fill mediation all off");
  play.untilRewardedReady();
  // The ad is closed after a second without being watched to its end, so it closes with no reward
  // earned.
  play.script(std::string(kAskForFreeze) + "wait 1\nad-close\nwait 1");
  EXPECT_EQ(play.prefWrites("Freezcount", 1), 0);
  EXPECT_EQ(play.adLines("rewarded", "closed", "backup").size(), 1u);
  EXPECT_EQ(play.adLines("rewarded", "request", "backup").size(), 2u) << "the skipped ad is used up and replaced";
}

TEST(AdsBackup, TheDoubleCoinsComeFromTheBackupWithOneGrant) {
  AdPlay play;
  // Here the close is reported before the reward, so cleaning up on close must not lose the
  // pending grant.
  play.script("ad-fill mediation all off\nad-reward-order backup closed-first");
  play.untilRewardedReady();
  play.game.engine().prefs().setInt("CoinCollected", 40);
  play.ui().WatchVideoToDoubleCoins();
  play.script("wait 0.5\nad-watch\nwait 1");
  const auto texts = play.game.traceOf("text");
  int doubled = 0;
  // Each comparison adds 0 or 1. Doubling 40 gives 80, and paying twice from the same stored 40
  // would write 80 twice and count 2.
  for (const auto& l : texts) doubled += l["object"] == "CoinsCollectedText" && l["value"] == "80";
  EXPECT_EQ(doubled, 1) << "the win screen's coins doubled once";
}

TEST(AdsBackup, WithALowTotalMemoryTheBackupIsNeverUsed) {
  // The low-memory answer is already stored when the game starts, so the gate holds from the first
  // frame and no measurement is needed.
  AdPlay play(AdPlayOptions{.prefsJson = R"({"Freez": 1, "Freezcount": 0, "Level": 5, "levelnumber": 5, "IsLowTotalRAM": 1})"});
  play.script("ad-fill mediation all off");
  play.untilRewardedReady();
  play.script(kAskForFreeze);
  EXPECT_TRUE(play.adLines("", "", "backup").empty()) << "no request, no show";
  // None, unlike Failed, means that initialisation was not even attempted.
  EXPECT_EQ(backup().initilizeStatus, AdsManager_Backup::InitilizeStatus::None);
  EXPECT_EQ(play.prefWrites("Freezcount", 1), 0);
}

TEST(AdsBackup, TheTotalMemoryAnswerIsWrittenOnceAndKept) {
  AdPlay play;
  play.script("memory-total 1536");
  // Start-up may already have stored an answer. Without the key, the next load has to compare the
  // memory with the threshold again.
  play.game.engine().prefs().deleteKey("IsLowTotalRAM");
  // The device reports exactly 1536 MB, so this also pins the boundary: a total equal to the
  // threshold counts as low.
  backup().NoBackupAdsBelowTotalRAM = AdsManager_Backup::MemoryThreshold::_1536MB;
  backup().isInterstitialLoaded = false;
  backup().LoadInterstitial();
  EXPECT_EQ(play.game.engine().prefs().getInt("IsLowTotalRAM", -1), 1);
  // Without a threshold a new measurement would not find the device low, so only the stored 1 can
  // still block this load.
  backup().NoBackupAdsBelowTotalRAM = AdsManager_Backup::MemoryThreshold::_NoThreshold;
  backup().LoadInterstitial();
  // A second is enough for a request to be answered, so a flag that is still false means that none
  // was made.
  play.game.seconds(1);
  EXPECT_FALSE(backup().isInterstitialLoaded) << "the device stays low for this installation";
}

TEST(AdsBackup, OneRemoveAdsKeyStopsTheBackupsInterstitialsAndLeavesItsRewardedAds) {
  AdPlay play(AdPlayOptions{.prefsJson = R"({"Freez": 1, "Freezcount": 0, "Level": 5, "levelnumber": 5, "RemoveAds": 1})"});
  play.script("ad-fill mediation all off");
  play.untilRewardedReady();
  EXPECT_TRUE(play.adLines("interstitial", "request", "backup").empty());
  EXPECT_EQ(play.adLines("rewarded", "loaded", "backup").size(), 1u);
  // The scale is read just before the call, so the check holds whatever value the game was running
  // at.
  const double before = play.game.engine().time().timeScale();
  backup().ShowInterstitial(0.5f);
  EXPECT_EQ(play.game.engine().time().timeScale(), before) << "refused: the time scale untouched";
  play.script(std::string(kAskForFreeze) + "ad-watch\nwait 1");
  EXPECT_EQ(play.prefWrites("Freezcount", 1), 1) << "the rewarded ad still pays";
}

TEST(AdsBackup, ARemoteGameIdentifierChangeKeepsAnInitialisedNetworkAndBadIdentifiersAreRefused) {
  AdPlay play;
  play.game.seconds(2);
  // The new identifier is stored, but a network that is already running is not initialised again
  // with it.
  backup().SetNewAdIDsFromRemoteConfig(AdsManager_Backup::kNetworkName, "7654321");
  EXPECT_EQ(backup().gameId, "7654321");
  EXPECT_EQ(backup().initilizeStatus, AdsManager_Backup::InitilizeStatus::Initilized);
  struct Case {
    const char* type;
    std::string id;
  };
  // The last literal is split because a hex escape takes every hex digit after it: "\x013" would
  // be one character, not the control character 1 followed by a 3.
  for (const Case& c : {Case{"Interstitial", ""}, Case{"Rewarded", "Android\nRewarded"},
                        Case{AdsManager_Backup::kNetworkName, std::string("12\x01" "3")}}) {
    // All three identifiers are saved each time, so a bad value for one is also caught if it lands
    // in another.
    const std::string unit = backup().interstitialAdUnit, rewarded = backup().rewardedAdUnit, game = backup().gameId;
    backup().SetNewAdIDsFromRemoteConfig(c.type, c.id);
    EXPECT_EQ(backup().interstitialAdUnit, unit) << c.type;
    EXPECT_EQ(backup().rewardedAdUnit, rewarded) << c.type;
    EXPECT_EQ(backup().gameId, game) << c.type;
  }
  // A valid value is still accepted after the refusals, so the checks do not block later changes.
  backup().SetNewAdIDsFromRemoteConfig("Rewarded", "Rewarded_Other");
  EXPECT_EQ(backup().rewardedAdUnit, "Rewarded_Other");
}

TEST(AdsBackup, AShowBeforeInitialisationStartsItAndTheNextShowWorks) {
  AdPlay play;
  // The failure must be set before the first frames, because initialisation begins with the start
  // of the game.
  play.script("ad-init backup fail");
  play.game.seconds(2);
  EXPECT_EQ(backup().initilizeStatus, AdsManager_Backup::InitilizeStatus::Failed);
  play.script("ad-init backup ok");
  // With no initialised network this call can only start initialisation again; the count of one at
  // the end confirms that it opened no ad.
  backup().ShowRewardedAd();
  EXPECT_EQ(backup().initilizeStatus, AdsManager_Backup::InitilizeStatus::Initilizing);
  play.game.seconds(1);
  backup().LoadRewardedAd();
  play.game.seconds(1);
  ASSERT_TRUE(backup().isRewardedLoaded);
  play.ads().videoConditions = videoConditions::FreezTimer;
  backup().ShowRewardedAd();
  play.script("wait 0.5\nad-watch\nwait 1");
  EXPECT_EQ(play.adLines("rewarded", "opened", "backup").size(), 1u);
}

TEST(AdsBackup, TheCallbacksRunOnTheMainThread) {
  AdPlay play;
  play.game.seconds(2);
  // Loaded flags are main-thread state: set only when the frame's executor ran them.
  backup().isInterstitialLoaded = false;
  backup().LoadInterstitial();
  // The network's clock is moved a second ahead without running a frame, so its answer arrives
  // while the main thread has not yet handled it.
  play.game.engine().backupNetwork().advance(play.game.engine().time().realNowTicks() + pf::secondsToTicks(1));
  EXPECT_FALSE(backup().isInterstitialLoaded) << "the answer waits for the main thread";
  play.game.frames(1);
  EXPECT_TRUE(backup().isInterstitialLoaded);
}

TEST(AdsBackup, TheDailyDoubleClaimPaysTwiceTheDaysAmountOnce) {
  // Starting from 0 coins makes the balance equal to what the claims paid.
  AdPlay play(AdPlayOptions{.scene = 1, .prefsJson = R"({"Coins": 0})"});
  play.game.seconds(2);  // the backup's rewarded ad is loaded
  auto& e = play.game.engine();
  // The path is replaced before the load, so build index 1 now opens the reward menu fixture.
  e.scenes().setScenePath(1, testing_support::fixturePath("scenes/reward_menu.json").string());
  ASSERT_TRUE(e.scenes().loadSceneNow(1));
  play.game.frames(1);
  // The handler is fetched only after the load and one frame, so it is the one belonging to the
  // new scene.
  DailyRewardHandler* daily = DailyRewardHandler::Instance.get();
  ASSERT_NE(daily, nullptr);
  daily->ClaimReward();
  const int afterDay = e.prefs().getInt("Coins", 0);
  // A day's amount of 0 would make the later comparison with three times that amount pass without
  // any payment.
  ASSERT_GT(afterDay, 0);
  daily->GetDoubleReward();
  play.script("wait 0.5\nad-watch\nwait 1");
  EXPECT_EQ(play.adLines("rewarded", "opened", "backup").size(), 1u);
  // If the day pays 100, the balance is 100 after the claim and 100 + 200 = 300 after the ad.
  EXPECT_EQ(e.prefs().getInt("Coins", 0), 3 * afterDay) << "twice the day's amount more";
  // The pause gives the backup time to load another ad, so the second claim is not turned down
  // merely for want of one.
  play.game.seconds(2);
  daily->GetDoubleReward();
  play.script("wait 0.5\nad-watch\nwait 1");
  EXPECT_EQ(e.prefs().getInt("Coins", 0), 3 * afterDay) << "a second claim pays nothing";
}
