// The memory gate at its boundaries, the MemoryInfo event, and the ad analytics of every
// request and paid impression.
#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/engine.h"
#include "support/ad_play.h"

using testing_support::AdPlay;

namespace {

// One amount of free memory and what two requests made at that amount must lead to. The two
// formats have separate limits, so a row can refuse one and allow the other: 301 MB loads no
// rewarded format but does load the static interstitial.
struct MemoryCase {
  int megabytes;
  const char* rewarded;      // the format a rewarded-video request loads, or "" for none
  bool rewardedEvent;        // whether it sends Ad_RewardedVideo / AdRequestSend
  const char* interstitial;  // the format a normal-interstitial request loads, or ""
};
class MemoryGate : public ::testing::TestWithParam<MemoryCase> {};

}  // namespace

// Initialisation finishes before the memory is set, since a request made earlier would only start
// it and be dropped. The trace is then filtered down to the two requests made here and compared in
// order, rewarded first.
TEST_P(MemoryGate, ThresholdsChooseTheFormat) {
  const MemoryCase& c = GetParam();
  AdPlay play;
  play.game.seconds(1);  // initialised
  ASSERT_EQ(play.ads().initilizeStatus, InitilizeStatus::Initilized);
  play.script("memory-available " + std::to_string(c.megabytes));
  play.ads().LoadRewardedAd(RewardedType::rewardedVideo);
  play.ads().LoadInterstitial(InterstitialType::interstitial);
  play.game.frames(2);
  std::vector<std::string> requested;
  for (const auto& l : play.adLines("", "request"))
    if (l["format"] != "appOpen" && l["format"] != "banner")  // the start-up's own requests
      requested.push_back(l["format"]);
  // The order matters in the comparison: the rewarded request is made before the interstitial one,
  // so at 351 MB the list is rewardedInterstitial, then interstitialStatic.
  std::vector<std::string> expected;
  if (*c.rewarded) expected.push_back(c.rewarded);
  if (*c.interstitial) expected.push_back(c.interstitial);
  EXPECT_EQ(requested, expected);
  EXPECT_EQ(play.analytics("Ad_RewardedVideo", "AdRequestSend").size(), c.rewardedEvent ? 1u : 0u);
  EXPECT_EQ(play.analytics("Ad_RewardedInterstitial", "AdRequestSend").size(), 0u)
      << "a rewarded interstitial standing in for the video sends no request event";
}

// The rows sit on both sides of each limit, and a limit itself still counts as low. Rewarded:
// nothing up to 350, rewardedInterstitial from 351 to 450, rewarded from 451. Interstitial:
// nothing up to 300, interstitialStatic from 301 to 400, interstitial from 401.
INSTANTIATE_TEST_SUITE_P(
    AdsMemory, MemoryGate,
    ::testing::Values(MemoryCase{300, "", false, ""}, MemoryCase{301, "", false, "interstitialStatic"},
                      MemoryCase{350, "", false, "interstitialStatic"},
                      MemoryCase{351, "rewardedInterstitial", false, "interstitialStatic"},
                      MemoryCase{400, "rewardedInterstitial", false, "interstitialStatic"},
                      MemoryCase{401, "rewardedInterstitial", false, "interstitial"},
                      MemoryCase{450, "rewardedInterstitial", false, "interstitial"},
                      MemoryCase{451, "rewarded", true, "interstitial"}),
    [](const auto& info) { return std::to_string(info.param.megabytes) + "MB"; });

namespace {
// The verdict depends on the threshold asked about, the bucket only on the memory. 450 MB is low
// against 450 and not against 449, yet both report "less than 500".
struct BucketCase {
  const char* memory;  // the memory-available argument
  int threshold;
  bool low;
  const char* bucket;
};
class MemoryInfoEvent : public ::testing::TestWithParam<BucketCase> {};
}  // namespace

TEST_P(MemoryInfoEvent, SaysTheRealBucket) {
  const BucketCase& c = GetParam();
  AdPlay play;
  play.ads().isLowMemoryAnalytics = true;
  play.script(std::string("memory-available ") + c.memory);
  // Events from the start-up and from the script are dropped here, so the count of one below
  // belongs to the single IsLowMemory call.
  play.game.clearTrace();
  EXPECT_EQ(play.ads().IsLowMemory(c.threshold), c.low);
  const auto events = play.analytics("MemoryInfo");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"]["lowMemory"], c.bucket);
}

// The smallest bucket that fits is reported: 49 gives "less than 50" although it is also below 300
// and 500. With no available amount in the report the bucket is "defaultValue" and the answer is
// not low.
INSTANTIATE_TEST_SUITE_P(AdsMemory, MemoryInfoEvent,
                         ::testing::Values(BucketCase{"450", 450, true, "less than 500"},
                                           BucketCase{"450", 449, false, "less than 500"},
                                           BucketCase{"299", 300, true, "less than 300"},
                                           BucketCase{"49", 300, true, "less than 50"},
                                           BucketCase{"2048", 500, false, "greater than 500"},
                                           BucketCase{"none", 300, false, "defaultValue"}),
                         [](const auto& info) {
                           // Two rows share 450 MB, so the threshold goes into the name as well
                           // (450AskedWith450, 450AskedWith449); test names within a suite must be
                           // unique.
                           return std::string(info.param.memory) + "AskedWith" + std::to_string(info.param.threshold);
                         });

// The first command leaves 100 MB, which would be low against 300, so an old reading kept after
// the second one would show. The threshold of -1 catches a missing amount being stored as -1 and
// compared like a real one.
TEST(AdsMemory, AReportWithoutTheAvailableLineIsNotLow) {
  AdPlay play;
  play.script("memory-available 100\nmemory-available none");
  EXPECT_FALSE(play.ads().IsLowMemory(300));
  EXPECT_FALSE(play.ads().IsLowMemory(-1));
}

// 10 MB is far below 300 and would be low with the gate on, so the flag alone decides this answer.
TEST(AdsMemory, WithTheGateOffNothingIsLow) {
  AdPlay play;
  play.ads().isMemoryThreshold = false;
  play.script("memory-available 10");
  EXPECT_FALSE(play.ads().IsLowMemory(300));
}

// Plays one rewarded ad and one interstitial to the end, then sets the network's own trace lines
// against the analytics events for each format. Requests made at start-up are counted too, as the
// trace is never cleared.
TEST(AdsMemory, EveryRequestSendsItsEventAndEveryPaidImpressionItsValue) {
  AdPlay play(testing_support::AdPlayOptions{.prefsJson = R"({"isResession": 1, "Freez": 1, "Freezcount": 0})"});
  play.untilRewardedReady();
  play.ui().WatchVdoAdForFreezTime();
  play.game.seconds(0.5);
  play.script("ad-watch\nwait 1");
  play.ui().CallFail();
  play.game.seconds(0.5);
  play.script("ad-watch\nwait 1");

  // The left name is the format in the network's trace lines, the right one the analytics event
  // that the manager sends for it.
  const std::pair<const char*, const char*> kinds[] = {{"rewarded", "Ad_RewardedVideo"},
                                                        {"interstitial", "Ad_Interstitial"},
                                                        {"interstitialStatic", "Ad_InterstitialStatic"}};
  int paidSeen = 0;
  for (auto [format, event] : kinds) {
    EXPECT_EQ(play.adLines(format, "request").size(), play.analytics(event, "AdRequestSend").size()) << format;
    EXPECT_EQ(play.adLines(format, "loaded").size(), play.analytics(event, "AdRequestSuccess").size()) << format;
    const auto paid = play.adLines(format, "paid");
    std::vector<double> ecpm;
    for (const auto& e : play.analytics(event))
      if (e["params"].contains("ECPM")) ecpm.push_back(e["params"]["ECPM"]);
    // Sizes are asserted, not just expected, because the loop below indexes both lists with the
    // same i. Values are then matched in the order they were sent.
    ASSERT_EQ(paid.size(), ecpm.size()) << format;
    for (std::size_t i = 0; i < paid.size(); ++i) EXPECT_EQ(paid[i]["value"].get<double>(), ecpm[i]);
    paidSeen += static_cast<int>(paid.size());
  }
  // The sum is taken over the formats, so it holds whichever of the two interstitial formats was
  // shown over the fail screen.
  EXPECT_EQ(paidSeen, 2) << "the rewarded ad and the interstitial over the fail screen";
  EXPECT_EQ(play.analytics("Ad_Initilization", "AdRequestSuccess").size(), 1u);
}
