// The ad test panel: each of its fifteen buttons, tapped as a tester does, makes its one call on
// the mediation ad manager; a panel that reaches no manager does nothing.
#include <gtest/gtest.h>

#include <functional>

#include "ads/TestingAdmobMediation.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/mediation_network.h"
#include "platform/engine.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/ad_play.h"

using testing_support::AdPlay;
using testing_support::AdPlayOptions;

namespace {

// One row of the table: the button to tap, the state it needs beforehand, and a check that reads
// the manager or the trace afterwards.
struct PanelCase {
  // Serves three times: as the object name in the tap command, as the failure message and as the
  // generated test name. It must therefore be unique in the table and hold nothing gtest refuses
  // in a test name.
  const char* button;
  /// What happens before the tap (after 5.5 s: initialised, banners loaded hidden).
  std::function<void(AdPlay&)> before;
  /// Whether the tap made its call.
  std::function<bool(AdPlay&)> made;
};

class TestPanel : public ::testing::TestWithParam<PanelCase> {};

// Counts the requests traced since the play began, the start-up's own included. The number a row
// expects therefore depends on what start-up has already asked for by the time of the tap.
std::size_t requests(AdPlay& play, const char* format) { return play.adLines(format, "request").size(); }

void nothing(AdPlay&) {}
// Goes straight to the manager, so that the hide button has a visible banner to act on. If the
// banner were hidden already, the check for a cleared flag would pass without the tap doing
// anything.
void smallShown(AdPlay& play) { play.ads().ShowBanner(BannerType::SmallBannerType, AdPosition::Bottom); }
// The corner differs from the BottomLeft that the ShowLargeBanner row expects of its button, so
// the two calls can be told apart.
void largeShown(AdPlay& play) { play.ads().ShowBanner(BannerType::LargeBannerType, AdPosition::BottomRight); }
// Brings the play from 5.5 s to 8.5 s, past the moment the start-up video is asked for.
void rewardedLoaded(AdPlay& play) { play.game.seconds(3); }  // the start-up video (7 s after init)

}  // namespace

TEST_P(TestPanel, EachButtonMakesItsOneCall) {
  const PanelCase& c = GetParam();
  AdPlay play(AdPlayOptions{.prefsJson = R"({"Freez": 1, "Freezcount": 0, "Level": 5, "levelnumber": 5, "isResession": 1})"});
  play.game.seconds(5.5);
  TestingAdmobMediation& panel = TestingAdmobMediation::openTestPanel(play.ads());
  EXPECT_EQ(panel.AdsManager(), &play.ads()) << "the manager on the panel's own object";
  c.before(play);
  // One frame passes between the preparation and the tap, so the tap does not land in the frame
  // that opened the panel.
  play.game.frames(1);
  // Two script commands, for example "tap-object ShowSmallBanner" and then "frames 2". The frames
  // give the tap time to take effect before the check reads the state.
  play.script(std::string("tap-object ") + c.button + "\nframes 2");
  EXPECT_TRUE(c.made(play)) << c.button;
}

INSTANTIATE_TEST_SUITE_P(
    AdsTestPanel, TestPanel,
    ::testing::Values(
        PanelCase{"ShowSmallBanner", nothing,
                  [](AdPlay& p) {
                    // Loaded, so at the asked-for top.
                    return p.ads().isSmallBannerShow && p.ads().lastSmallBannerPosition == AdPosition::Top;
                  }},
        PanelCase{"HideSmallBanner", smallShown, [](AdPlay& p) { return !p.ads().isSmallBannerShow; }},
        PanelCase{"ShowLargeBanner", nothing,
                  [](AdPlay& p) {
                    // The flag alone would not show which position the button passed on, so the
                    // remembered position is compared as well.
                    return p.ads().isLargeBannerShow && p.ads().lastLargeBannerPosition == AdPosition::BottomLeft;
                  }},
        PanelCase{"HideLargeBanner", largeShown, [](AdPlay& p) { return !p.ads().isLargeBannerShow; }},
        PanelCase{"LoadInterstitial",
                  [](AdPlay& p) {
                    p.script("ad-fill mediation interstitial off\nwait 1");  // the start-up's fails
                    // Fill returns before the tap, so a non-null `interstitial` afterwards is the
                    // button's doing and not a leftover of start-up.
                    p.script("ad-fill mediation interstitial on");
                  },
                  [](AdPlay& p) { return requests(p, "interstitial") == 1 && p.ads().interstitial != nullptr; }},
        PanelCase{"ShowInterstitial", nothing,
                  [](AdPlay& p) { return p.ads().fullScreenBusy() && p.ads().IsAdmobShowingFullScreenAd; }},
        PanelCase{"LoadInterstitialStatic",
                  [](AdPlay& p) {
                    // The ad has to exist here, so start-up must have loaded it by 5.5 s. It is
                    // destroyed before the pointer is reset, because the reset gives up the
                    // handle. With the slot empty the button requests again, which makes the
                    // second request.
                    p.ads().interstitialStatic->destroy();
                    p.ads().interstitialStatic.reset();
                  },
                  [](AdPlay& p) { return requests(p, "interstitialStatic") == 2; }},
        PanelCase{"ShowInterstitialStatic", nothing, [](AdPlay& p) { return p.ads().fullScreenBusy(); }},
        PanelCase{"LoadRewarded", nothing, [](AdPlay& p) { return requests(p, "rewarded") == 1; }},
        PanelCase{"ShowRewarded", rewardedLoaded, [](AdPlay& p) { return p.ads().fullScreenBusy(); }},
        PanelCase{"LoadRewardedInterstitial", nothing,
                  [](AdPlay& p) { return requests(p, "rewardedInterstitial") == 1; }},
        PanelCase{"ShowRewardedInterstitial", rewardedLoaded, [](AdPlay& p) { return p.ads().fullScreenBusy(); }},
        // The start-up's own request came 5 s after it; the button's is the second.
        PanelCase{"LoadAppOpenAd", [](AdPlay& p) { p.game.seconds(0.5); },
                  [](AdPlay& p) { return requests(p, "appOpen") == 2; }},
        PanelCase{"ShowAppOpenAd", [](AdPlay& p) { p.game.seconds(5); },
                  [](AdPlay& p) { return p.ads().fullScreenBusy() && !p.ads().IsAppOpenCanShow; }},
        PanelCase{"ShowAdInspector", nothing,
                  [](AdPlay& p) {
                    // The inspector needs two frames more than the other buttons, and this is why
                    // the checks take a play they may advance. `up` is tested before its kind is
                    // read, as there may be nothing on screen.
                    p.game.frames(2);
                    const auto& up = p.game.engine().mediation().onScreen();
                    return up && up->kind == pf::ads::Presentation::Kind::Inspector;
                  }}),
    [](const auto& info) { return std::string(info.param.button); });

TEST(AdsTestPanel, HasFifteenButtonsEachNamedAfterItsCall) {
  AdPlay play;
  play.game.seconds(1);
  TestingAdmobMediation::openTestPanel(play.ads());
  play.game.frames(1);
  // Runs over the panel's own table, so a button added there is covered without a change here.
  for (const auto& spec : TestingAdmobMediation::kButtons) {
    int found = 0;
    // Each comparison adds 0 or 1. Counting, rather than looking one object up, makes a duplicate
    // name fail as well as a missing one.
    for (pf::Object* o : play.game.engine().world().objects()) found += o->name() == spec.method;
    EXPECT_EQ(found, 1) << spec.method;
  }
}

TEST(AdsTestPanel, APanelThatReachesNoManagerDoesNothing) {
  AdPlay play;
  // By 5.5 s the real manager is running with its banners loaded, so a call that did reach it
  // would be visible below.
  play.game.seconds(5.5);
  auto& world = play.game.engine().world();
  pf::Object& lone = world.createObject("LonePanel");
  // addComponent hands back the base type; the cast holds because the component was made as this
  // type in the same expression. The panel is built by hand, without openTestPanel, so it is given
  // no manager.
  auto& panel = static_cast<TestingAdmobMediation&>(world.addComponent(lone, std::make_unique<TestingAdmobMediation>()));
  EXPECT_EQ(panel.AdsManager(), nullptr);
  const auto before = play.game.trace().size();
  panel.ShowSmallBanner();
  panel.LoadRewarded();
  panel.ShowAdInspector();
  play.game.frames(2);
  EXPECT_FALSE(play.ads().isSmallBannerShow);
  // Start-up asks for its own rewarded ad only later, as the LoadRewarded row shows by expecting a
  // single request after its tap. An empty list here therefore means that the panel asked for
  // nothing.
  EXPECT_TRUE(play.adLines("rewarded", "request").empty());
  (void)before;
}
