// Banners through the game: the small banner at the bottom of a level and of the menu, the large
// one evicting it, a banner asked for before it loaded, the replacement of a hidden banner seen
// once, the focus hide, the backdrop's rectangle at every position, and the level's room for the
// banner (it never covers a hole or a button).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/banner_view.h"
#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/physics3d/sphere_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"
#include "support/ad_play.h"
#include "support/test_engine.h"

using testing_support::AdPlay;
using testing_support::AdPlayOptions;

namespace {

constexpr int kLevelScene = 6;
constexpr int kMenuScene = 1;

/// Past the start-up's banner pre-load (4 s after initialisation) and its answer.
void untilBannersLoaded(AdPlay& play) { play.game.seconds(5.5); }

/// The scene loaded again, as the player opening it does, and its first frames.
void reopen(AdPlay& play, int scene) {
  play.game.engine().scenes().loadScene(scene);
  play.game.frames(3);
}

bool loggedLine(AdPlay& play, std::string_view text) {
  for (const auto& t : play.game.logTexts("info"))
    if (t.ends_with(text)) return true;
  return false;
}

}  // namespace

TEST(AdsBanner, TheStartUpPreloadsBothBannersHidden) {
  AdPlay play;
  untilBannersLoaded(play);
  ASSERT_TRUE(play.ads().smallBannerView && play.ads().largeBannerView);
  EXPECT_TRUE(play.ads().isSmallBannerLoaded);
  EXPECT_TRUE(play.ads().isLargeBannerLoaded);
  EXPECT_FALSE(play.ads().isSmallBannerShow);
  EXPECT_FALSE(play.ads().isLargeBannerShow);
  EXPECT_TRUE(play.adLines("banner", "shown").empty()) << "nothing is seen before the game asks";
  EXPECT_EQ(play.analytics("Ad_SmallBanner", "AdRequestSuccess").size(), 1u);
  EXPECT_EQ(play.analytics("Ad_LargeBanner", "AdRequestSuccess").size(), 1u);
}

TEST(AdsBanner, ALevelStartShowsTheSmallBannerAtTheBottomWithItsBackdrop) {
  AdPlay play;
  untilBannersLoaded(play);
  reopen(play, kLevelScene);
  ASSERT_EQ(play.adLines("banner", "shown").size(), 1u);
  EXPECT_TRUE(loggedLine(play, "Show SmallBanner : Bottom"));
  const auto& view = *play.ads().smallBannerView;
  EXPECT_TRUE(view.isShown());
  // 720 x 1280: the 320 x 50 banner is 640 x 100 pixels, centred on the bottom edge.
  const auto r = view.screenRect();
  EXPECT_FLOAT_EQ(r.x, 40);
  EXPECT_FLOAT_EQ(r.y, 1180);
  EXPECT_FLOAT_EQ(r.width, 640);
  EXPECT_FLOAT_EQ(r.height, 100);
  ASSERT_TRUE(play.ads().isShowBannerBG);
  const auto& bg = play.ads().bannerBGRectPosition;
  EXPECT_FLOAT_EQ(bg.x, 25);
  EXPECT_FLOAT_EQ(bg.y, 1165);
  EXPECT_FLOAT_EQ(bg.width, 670);
  EXPECT_FLOAT_EQ(bg.height, 115);
}

TEST(AdsBanner, TheMenuShowsTheSmallBannerAtTheBottom) {
  AdPlay play(AdPlayOptions{.scene = kMenuScene});
  untilBannersLoaded(play);
  reopen(play, kMenuScene);
  EXPECT_EQ(play.adLines("banner", "shown").size(), 1u);
  EXPECT_TRUE(play.ads().isSmallBannerShow);
  EXPECT_EQ(play.ads().lastSmallBannerPosition, AdPosition::Bottom);
}

TEST(AdsBanner, TheLargeBannerEvictsTheSmallOneForGood) {
  AdPlay play;
  untilBannersLoaded(play);
  reopen(play, kLevelScene);
  play.ads().ShowBanner(BannerType::LargeBannerType, AdPosition::TopLeft);
  EXPECT_FALSE(play.ads().isSmallBannerShow) << "an ordinary hide";
  EXPECT_FALSE(play.ads().smallBannerView->isShown());
  EXPECT_TRUE(play.ads().largeBannerView->isShown());
  EXPECT_EQ(play.ads().lastLargeBannerPosition, AdPosition::TopLeft);
  play.script("focus-lost\nwait 0.1\nfocus-gained\nwait 0.1");
  EXPECT_FALSE(play.ads().smallBannerView->isShown()) << "it does not come back with focus";
  EXPECT_TRUE(play.ads().largeBannerView->isShown());
}

TEST(AdsBanner, ABannerAskedForBeforeItLoadedAppearsAtItsLastPositionOnceLoaded) {
  AdPlay play;
  play.script("ad-fill mediation banner off");
  untilBannersLoaded(play);
  EXPECT_FALSE(play.ads().smallBannerView) << "the failed pre-load is forgotten";
  EXPECT_EQ(play.analytics("Ad_SmallBanner", "AdRequestFail").size(), 1u);
  play.script("ad-fill mediation banner on");
  play.ads().ShowBanner(BannerType::SmallBannerType, AdPosition::Top);
  ASSERT_TRUE(play.ads().smallBannerView);
  EXPECT_EQ(play.ads().smallBannerView->position(), AdPosition::Bottom) << "not the asked-for top";
  EXPECT_TRUE(play.adLines("banner", "shown").empty()) << "no content yet";
  play.game.seconds(0.6);
  ASSERT_EQ(play.adLines("banner", "shown").size(), 1u);
  EXPECT_EQ(play.ads().smallBannerView->screenRect().y, 1180);
}

TEST(AdsBanner, AHiddenBannerSeenOnceIsReplacedAfterThirtySecondsAndAVisibleOneIsNot) {
  AdPlay play;
  untilBannersLoaded(play);  // loaded at about 4.9 s: the timers fire at about 34.9 s
  reopen(play, kLevelScene);
  play.ads().HideBanners();  // seen once, then hidden (the test panel's hide)
  auto first = play.ads().smallBannerView;
  play.game.seconds(30);
  EXPECT_EQ(play.adLines("banner", "request").size(), 3u) << "the two pre-loads and one replacement";
  ASSERT_TRUE(play.ads().smallBannerView);
  EXPECT_NE(play.ads().smallBannerView, first);
  EXPECT_TRUE(first->isDestroyed());
  EXPECT_FALSE(play.ads().smallBannerView->isShown()) << "the fresh one loads hidden";
  EXPECT_FALSE(play.ads().largeBannerView->isDestroyed()) << "the large one was never seen";

  AdPlay visible;
  untilBannersLoaded(visible);
  reopen(visible, kLevelScene);
  visible.game.seconds(31);
  EXPECT_EQ(visible.adLines("banner", "request").size(), 2u) << "a banner on screen stays";
}

TEST(AdsBanner, FocusLostAndGainedHidesAndReshowsTheBanner) {
  AdPlay play;
  untilBannersLoaded(play);
  reopen(play, kLevelScene);
  play.script("focus-lost\nwait 0.1");
  EXPECT_EQ(play.adLines("banner", "hidden").size(), 1u);
  EXPECT_TRUE(play.ads().isSmallBannerShow) << "a focus hide keeps the wish";
  EXPECT_FALSE(play.ads().isShowBannerBG);
  play.script("focus-gained\nwait 0.1");
  EXPECT_EQ(play.adLines("banner", "shown").size(), 2u);
  EXPECT_TRUE(play.ads().isShowBannerBG);
}

TEST(AdsBanner, AFullScreenAdTakesTheBannerAwayAndTheBannerComesBackAfterIt) {
  AdPlay play(AdPlayOptions{.prefsJson = R"({"Freez": 1, "Freezcount": 0, "Level": 5, "levelnumber": 5, "isResession": 1})"});
  play.untilRewardedReady();
  reopen(play, kLevelScene);
  ASSERT_TRUE(play.ads().smallBannerView->isShown());
  play.ads().ShowInterstitial(InterstitialType::interstitial, 1);
  play.game.frames(1);
  EXPECT_FALSE(play.ads().smallBannerView->isShown()) << "hidden with the loading backdrop";
  play.game.seconds(0.3);
  ASSERT_TRUE(play.game.engine().networkOnScreen());
  EXPECT_FALSE(play.ads().smallBannerView->isShown()) << "never over a full-screen ad";
  play.script("ad-close\nwait 0.5");
  EXPECT_TRUE(play.ads().smallBannerView->isShown()) << "back when the backdrop goes";
  EXPECT_EQ(play.ads().smallBannerView->position(), AdPosition::Bottom);
}

TEST(AdsBanner, AdRemovalShowsNoBanner) {
  AdPlay play;
  untilBannersLoaded(play);
  play.ads().RemovedAdsSuccess();
  reopen(play, kLevelScene);
  EXPECT_TRUE(play.adLines("banner", "shown").empty());
  EXPECT_FALSE(play.ads().isShowBannerBG);
}

namespace {
struct BackdropCase {
  int position;
  float x, y, width, height;
};
class BannerBackdrop : public ::testing::TestWithParam<BackdropCase> {};
}  // namespace

// 720 x 1280, the small banner 640 x 100: 30 wider and 15 towards the middle at every edge
// position; the bottom-left one covers its banner as the other corners do.
TEST_P(BannerBackdrop, TheRectangleCoversTheBanner) {
  const BackdropCase& c = GetParam();
  AdPlay play;
  untilBannersLoaded(play);
  play.ads().bannerBGRectPosition = {1, 2, 3, 4};
  play.ads().ShowSmallBanner(c.position, false);
  const auto& bg = play.ads().bannerBGRectPosition;
  EXPECT_FLOAT_EQ(bg.x, c.x);
  EXPECT_FLOAT_EQ(bg.y, c.y);
  EXPECT_FLOAT_EQ(bg.width, c.width);
  EXPECT_FLOAT_EQ(bg.height, c.height);
  if (c.position != AdPosition::Center) {
    const auto banner = play.ads().smallBannerView->screenRect();
    EXPECT_LE(bg.x, banner.x);
    EXPECT_LE(bg.y, banner.y);
    EXPECT_GE(bg.x + bg.width, banner.x + banner.width);
    EXPECT_GE(bg.y + bg.height, banner.y + banner.height);
  }
}

INSTANTIATE_TEST_SUITE_P(AdsBanner, BannerBackdrop,
                         ::testing::Values(BackdropCase{AdPosition::Top, 25, 0, 670, 115},
                                           BackdropCase{AdPosition::Bottom, 25, 1165, 670, 115},
                                           BackdropCase{AdPosition::TopLeft, 0, 0, 670, 115},
                                           BackdropCase{AdPosition::TopRight, 50, 0, 670, 115},
                                           BackdropCase{AdPosition::BottomLeft, 0, 1165, 670, 115},
                                           BackdropCase{AdPosition::BottomRight, 50, 1165, 670, 115},
                                           BackdropCase{AdPosition::Center, 1, 2, 3, 4}),
                         [](const auto& info) { return std::string(pf::ads::bannerPositionName(info.param.position)); });

namespace {
/// The part of a 720 x 1280 screen left by the device: x, y from the bottom-left, y up.
struct ScreenCase {
  const char* name;
  float x, y, width, height;
};
class BannerRoom : public ::testing::TestWithParam<ScreenCase> {};

bool overlaps(float ax, float ay, float aw, float ah, float bx, float by, float bw, float bh) {
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

/// Every level file the game ships, by its build index; a file the scene list leaves out fails.
std::vector<std::pair<std::string, int>> shippedLevels(AdPlay& play) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::testContentDir() / "levels"))
    if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  std::vector<std::pair<std::string, int>> out;
  const auto& scenes = play.game.engine().scenes();
  for (const std::string& file : files) {
    int index = -1;
    for (int i = 0; i < scenes.sceneCount(); ++i)
      if (scenes.scenePath(i) == "levels/" + file) index = i;
    EXPECT_GE(index, 0) << file << " is in content/levels but not in the build's scene list";
    if (index >= 0) out.emplace_back(file, index);
  }
  return out;
}

/// A button or a text of the interface that the banner's backdrop covers fails: one the player
/// could not tap or read. The banner's own elements are left out.
void expectClearOfBanner(const pf::Object& o, const AdsManager_AdmobMediation::Rect& bg) {
  const auto* rect = o.getComponent<pf::UiRect>();
  if (!rect || o.name().starts_with("Ad")) return;
  const auto* label = o.getComponent<pf::TextLabel>();
  const bool text = label && label->enabled() && !label->text().empty();
  if (!o.getComponent<pf::Button>() && !text) return;
  const pf::CanvasRect cr = rect->canvasRect();
  if (cr.size.x <= 0 || cr.size.y <= 0) return;
  const float scale = pf::canvasFit().scale;
  const pf::Vec2 c = rect->screenCenter();
  const float w = cr.size.x * scale, h = cr.size.y * scale;
  EXPECT_FALSE(overlaps(c.x - w / 2, c.y - h / 2, w, h, bg.x, bg.y, bg.width, bg.height))
      << (text ? "text " : "button ") << o.name() << " at " << c.x << "," << c.y << " size " << w << "x" << h;
}

/// The intro of a story level: its camera reaches the board view (at most 3 s of intro and a
/// 2.5 s move).
constexpr float kUntilBoardView = 6;

}  // namespace

// The menu and every level (once its camera is on the board): no hole's tap circle reaches under
// the banner's backdrop and no active button or text overlaps it, on the whole screen and inside
// the safe areas of phones with notches.
TEST_P(BannerRoom, NoHoleNoButtonAndNoTextIsUnderTheBanner) {
  const ScreenCase& sc = GetParam();
  AdPlay play;
  if (sc.width > 0) play.game.engine().setSafeArea(pf::Engine::ScreenRect{sc.x, sc.y, sc.width, sc.height});
  untilBannersLoaded(play);
  {
    SCOPED_TRACE(std::string(sc.name) + " menu");
    reopen(play, kMenuScene);
    ASSERT_TRUE(play.ads().isShowBannerBG);
    for (pf::Object* o : play.game.engine().world().objects())
      if (o->activeInHierarchy()) expectClearOfBanner(*o, play.ads().bannerBGRectPosition);
  }
  const auto levels = shippedLevels(play);
  ASSERT_FALSE(levels.empty());
  for (const auto& [file, scene] : levels) {
    SCOPED_TRACE(std::string(sc.name) + " " + file);
    play.game.engine().scenes().loadScene(scene);
    play.game.seconds(kUntilBoardView);
    ASSERT_TRUE(play.ads().isShowBannerBG);
    const auto& bg = play.ads().bannerBGRectPosition;
    pf::Camera* cam = pf::Camera::main();
    ASSERT_NE(cam, nullptr);
    int holes = 0;
    for (pf::Object* o : play.game.engine().world().objects()) {
      if (!o->activeInHierarchy()) continue;
      if (o->name().starts_with("Hole")) {
        const auto* sensor = o->getComponent<pf::SphereCollider>();
        ASSERT_NE(sensor, nullptr) << o->name();
        const pf::Vec3 c = cam->worldToScreenPoint(o->position());
        const pf::Vec3 below = cam->worldToScreenPoint(o->position() - pf::Vec3{0, sensor->worldShape().radius, 0});
        const float r = below.y - c.y;
        ASSERT_GT(r, 0) << o->name() << ": the camera is not on the board";
        EXPECT_FALSE(overlaps(c.x - r, c.y - r, 2 * r, 2 * r, bg.x, bg.y, bg.width, bg.height))
            << o->name() << " at " << c.x << "," << c.y << " radius " << r;
        ++holes;
      }
      expectClearOfBanner(*o, bg);
    }
    EXPECT_GT(holes, 0) << "the level has no holes to check";
  }
}

INSTANTIATE_TEST_SUITE_P(AdsBanner, BannerRoom,
                         ::testing::Values(ScreenCase{"WholeScreen", 0, 0, 0, 0},
                                           ScreenCase{"NotchAndHomeBar", 0, 68, 720, 1140},
                                           ScreenCase{"RoundedCorners", 24, 40, 672, 1200}),
                         [](const auto& info) { return std::string(info.param.name); });
