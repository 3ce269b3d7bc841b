// The ad layer against thousands of random event orders, failures and latencies (seeded, so a
// failure replays): players asking for rewarded ads and interstitials, closing them at any
// moment, the network failing loads and shows, answering late or in either reward order, the
// application going to the background and back, the network going away. Whatever happens:
// never two grants for one ad, never a crash, and never a game left at time scale 0 once no ad
// and no screen of its own holds it. Both networks take part (the backup one shows when asked,
// fails and answers late as the first one does), and banners are asked for, hidden and
// focus-hidden at random: never is a banner seen while a full-screen ad is up.
#include <gtest/gtest.h>

#include <random>

#include "ads/AdsManager_Backup.h"
#include "hud/Timer.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/mediation_network.h"
#include "platform/audio/audio.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "support/ad_play.h"

using testing_support::AdPlay;

namespace {

constexpr int kSeeds = 12;
constexpr int kStepsPerSeed = 250;

class AdsProperty : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(AdsProperty, RandomOrdersNeverGrantTwiceNorLeaveTheGamePaused) {
  const int seed = GetParam();
  AdPlay play(testing_support::AdPlayOptions{.prefsJson = R"({"Freez": 1, "Unscrew": 1, "isResession": 1})",
                                             .seed = static_cast<std::uint64_t>(seed)});
  pf::Engine& engine = play.game.engine();
  auto& network = engine.mediation();
  // Short ads and quick answers: many shows per run.
  pf::ads::NetworkBehaviour b = network.behaviour();
  for (auto& f : b.formats) {
    f.latencySeconds = 0.05;
    f.closeAfterSeconds = 0.3;
    f.rewardAfterSeconds = 0.3;
  }
  network.setBehaviour(b);
  auto& backupNet = engine.backupNetwork();
  pf::ads::NetworkBehaviour bb = backupNet.behaviour();
  for (auto& f : bb.formats) {
    f.latencySeconds = 0.05;
    f.closeAfterSeconds = 0.3;
    f.rewardAfterSeconds = 0.3;
  }
  backupNet.setBehaviour(bb);
  AdsManager_Backup& backup = *AdsManager_Backup::Instance.get();
  auto bannerSeen = [&] {
    const auto& a = play.ads();
    return (a.smallBannerView && a.smallBannerView->isShown()) || (a.largeBannerView && a.largeBannerView->isShown());
  };
  int bannerOverAd = 0;
  bool focused = true;
  play.ads().isRewardedLoadedOnInitilization = true;
  play.game.seconds(8);

  std::mt19937 rng(static_cast<unsigned>(seed));
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  bool backgrounded = false;
  for (int step = 0; step < kStepsPerSeed; ++step) {
    Timer::timeRemaining = 1000;  // the level never fails on its own here
    switch (pick(17)) {
      case 0:
      case 1:
        play.ui().WatchVdoAdForFreezTime();
        break;
      case 2:
        play.ui().WatchVdoAdForUnscrew();
        break;
      case 3:
        play.ads().ShowInterstitial(InterstitialType::interstitial, 1);
        break;
      case 4:
        play.ads().LoadInterstitial(pick(2) ? InterstitialType::interstitial : InterstitialType::interstitialStatic);
        play.ads().LoadRewardedAd(pick(2) ? RewardedType::rewardedVideo : RewardedType::rewardedInterstitial);
        break;
      case 5:
        if (auto* up = engine.networkOnScreen()) up->closeOnScreen(engine.time().realNowTicks());
        break;
      case 6: {
        const auto f = static_cast<pf::ads::AdFormat>(pick(6));
        if (pick(2)) {
          network.failNextShow(f);
        } else {
          network.failNextLoad(f);
        }
        network.setFill(f, pick(4) != 0);
        network.setLatency(f, pick(8) == 0 ? 1e9 : 0.05 * pick(10));
        break;
      }
      case 7:
        network.setRewardOrder(pick(2) ? pf::ads::RewardOrder::ClosedFirst : pf::ads::RewardOrder::EarnedFirst);
        break;
      case 8:
        backgrounded = !backgrounded;
        engine.applicationPause(backgrounded);
        break;
      case 9:
        engine.device().setNetworkReachable(pick(5) != 0);
        break;
      case 10:
        play.ads().videoConditions = pick(2) ? videoConditions::FreezTimer : videoConditions::Unscrew;
        break;
      case 11:
        if (pick(2)) {
          backup.ShowRewardedAd();
        } else {
          backup.ShowInterstitial(1);
        }
        break;
      case 12: {
        const auto f = pick(2) ? pf::ads::AdFormat::Rewarded : pf::ads::AdFormat::Interstitial;
        if (pick(2)) {
          backupNet.failNextShow(f);
        } else {
          backupNet.failNextLoad(f);
        }
        backupNet.setFill(f, pick(4) != 0);
        backupNet.setLatency(f, pick(8) == 0 ? 1e9 : 0.05 * pick(10));
        backupNet.setRewardOrder(pick(2) ? pf::ads::RewardOrder::ClosedFirst : pf::ads::RewardOrder::EarnedFirst);
        break;
      }
      case 13:
        play.ads().ShowBanner(pick(3) ? BannerType::SmallBannerType : BannerType::LargeBannerType, pick(7));
        break;
      case 14:
        if (pick(3) == 0) play.ads().HideBanners();
        break;
      case 15:
        focused = !focused;
        engine.applicationFocus(focused);
        break;
      case 16:
        if (pick(2)) {
          backup.LoadRewardedAd();
        } else {
          backup.LoadInterstitial();
        }
        break;
      default:
        break;
    }
    const int frames = 1 + pick(30);
    for (int f = 0; f < frames; ++f) {
      play.game.frames(1);
      if (engine.networkOnScreen() && bannerSeen()) ++bannerOverAd;
    }
  }
  // Let everything settle: no ad up, back in the foreground, the network reachable.
  engine.device().setNetworkReachable(true);
  if (backgrounded) engine.applicationPause(false);
  if (!focused) engine.applicationFocus(true);
  for (int i = 0; i < 5 && engine.networkOnScreen(); ++i) {
    engine.networkOnScreen()->closeOnScreen(engine.time().realNowTicks());
    play.game.seconds(0.5);
  }
  play.game.seconds(5);
  for (int i = 0; i < 3 && engine.networkOnScreen(); ++i) {  // a show asked just before the end
    engine.networkOnScreen()->closeOnScreen(engine.time().realNowTicks());
    play.game.seconds(1);
  }

  // Every earned event grants at most once: grants are the "GetReward()" lines.
  int earned = 0, grants = 0, opened = 0;
  // Both networks: the backup's grants are its own "GetReward ( )" lines.
  for (const auto& l : play.adLines("", "earned", "")) earned += l.is_object();
  for (const auto& l : play.adLines("", "opened", "")) opened += l.is_object();
  for (const auto& text : play.game.logTexts("info"))
    grants += text.ends_with("GetReward()") || text.ends_with("GetReward ( )");
  EXPECT_LE(grants, earned);
  EXPECT_EQ(grants, earned) << "every earned reward is granted (the manager was never disabled)";
  EXPECT_GT(opened, 3) << "the run showed ads";
  EXPECT_GT(earned, 0) << "and some were watched to their reward";
  EXPECT_FALSE(engine.networkOnScreen());
  EXPECT_EQ(bannerOverAd, 0) << "a banner was seen over a full-screen ad";
  EXPECT_GT(play.adLines("", "opened", "backup").size(), 0u) << "the backup network showed ads too";
  EXPECT_FALSE(backup.showing());
  EXPECT_FALSE(play.ads().fullScreenBusy());
  EXPECT_EQ(engine.time().timeScale(), 1) << "nothing holds the game, so it runs";
  EXPECT_FALSE(engine.audio().listenerPaused()) << "nor is its sound left paused";
  EXPECT_TRUE(play.game.logTexts("error").empty()) << play.game.logTexts("error").front();
}

INSTANTIATE_TEST_SUITE_P(Seeds, AdsProperty, ::testing::Range(1, kSeeds + 1));
