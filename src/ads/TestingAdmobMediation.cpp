/*
 * Turns presses on a panel of buttons into calls on the ad manager, and builds that panel. A press
 * travels by name: openTestPanel gives each button the manager's object, the component's name and
 * a method name from kButtons, and registerAdComponents ties the same names to member functions.
 * The member function then asks AdsManager() for the manager and forwards one call with fixed
 * arguments. The panel component sits on the manager's own object, which is how the lookup
 * succeeds when nobody has set the reference. The backup network's manager gets its callable names
 * here too.
 */
#include "ads/TestingAdmobMediation.h"

#include <memory>

#include "ads/AdsManager_AdmobMediation.h"
#include "ads/AdsManager_Backup.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

bool TestingAdmobMediation::openAtStart = false;

// Each method text serves three times: as the button object's name, as the stem of its caption's
// name, and as the operation the button calls. It must therefore match a name given in
// registerAdComponents letter for letter; the compiler does not compare the two. The order here is
// the order on screen, left to right and then down.
const TestingAdmobMediation::ButtonSpec TestingAdmobMediation::kButtons[15] = {
    {"ShowSmallBanner", "Show small banner"},
    {"HideSmallBanner", "Hide small banner"},
    {"ShowLargeBanner", "Show large banner"},
    {"HideLargeBanner", "Hide large banner"},
    {"LoadInterstitial", "Load interstitial"},
    {"ShowInterstitial", "Show interstitial"},
    {"LoadInterstitialStatic", "Load static interstitial"},
    {"ShowInterstitialStatic", "Show static interstitial"},
    {"LoadRewarded", "Load rewarded"},
    {"ShowRewarded", "Show rewarded"},
    {"LoadRewardedInterstitial", "Load rewarded interstitial"},
    {"ShowRewardedInterstitial", "Show rewarded interstitial"},
    {"LoadAppOpenAd", "Load app-open ad"},
    {"ShowAppOpenAd", "Show app-open ad"},
    {"ShowAdInspector", "Ad inspector"},
};

// A reference that is already set wins over the manager on this object. Only a manager that was
// found is stored, so after a null answer the next press looks again.
AdsManager_AdmobMediation* TestingAdmobMediation::AdsManager() {
  if (AdsManager_AdmobMediation* m = adsManager.get()) return m;
  AdsManager_AdmobMediation* own = gameObject().getComponent<AdsManager_AdmobMediation>();
  if (own) adsManager = own;
  return own;
}

void TestingAdmobMediation::ShowSmallBanner() {
  if (auto* m = AdsManager()) m->ShowBanner(BannerType::SmallBannerType, AdPosition::Top);
}
// HideBanners takes no banner kind, so this and HideLargeBanner make the same call.
void TestingAdmobMediation::HideSmallBanner() {
  if (auto* m = AdsManager()) m->HideBanners();
}
// The panel's position in openTestPanel is chosen to stay above this banner; moving the banner
// means checking that layout too.
void TestingAdmobMediation::ShowLargeBanner() {
  if (auto* m = AdsManager()) m->ShowBanner(BannerType::LargeBannerType, AdPosition::BottomLeft);
}
void TestingAdmobMediation::HideLargeBanner() {
  if (auto* m = AdsManager()) m->HideBanners();
}
void TestingAdmobMediation::LoadInterstitial() {
  if (auto* m = AdsManager()) m->LoadInterstitial(InterstitialType::interstitial);
}
void TestingAdmobMediation::ShowInterstitial() {
  if (auto* m = AdsManager()) m->ShowInterstitial(InterstitialType::interstitial, 1);
}
void TestingAdmobMediation::LoadInterstitialStatic() {
  if (auto* m = AdsManager()) m->LoadInterstitial(InterstitialType::interstitialStatic);
}
void TestingAdmobMediation::ShowInterstitialStatic() {
  if (auto* m = AdsManager()) m->ShowInterstitial(InterstitialType::interstitialStatic, 1);
}
void TestingAdmobMediation::LoadRewarded() {
  if (auto* m = AdsManager()) m->LoadRewardedAd(RewardedType::rewardedVideo);
}
// No rewarded kind is passed on, here or in ShowRewardedInterstitial: the two make the same call,
// and what appears is the manager's choice. Only the load buttons tell the two kinds apart.
void TestingAdmobMediation::ShowRewarded() {
  if (auto* m = AdsManager()) m->ShowRewardedAd({});
}
void TestingAdmobMediation::LoadRewardedInterstitial() {
  if (auto* m = AdsManager()) m->LoadRewardedAd(RewardedType::rewardedInterstitial);
}
void TestingAdmobMediation::ShowRewardedInterstitial() {
  if (auto* m = AdsManager()) m->ShowRewardedAd({});
}
void TestingAdmobMediation::LoadAppOpenAd() {
  if (auto* m = AdsManager()) m->LoadAppOpenAd();
}
void TestingAdmobMediation::ShowAppOpenAd() {
  if (auto* m = AdsManager()) m->ShowAppOpenAd();
}
void TestingAdmobMediation::ShowAdInspector() {
  if (auto* m = AdsManager()) m->ShowAdInspector();
}

namespace {
/// Over the banners, under the loading backdrop and the ad screen.
constexpr int kTestPanelLayer = 850;

// The world takes ownership of the new component; the reference returned is for setting its
// fields.
template <class C>
C& add(pf::World& world, pf::Object& o) {
  return static_cast<C&>(world.addComponent(o, std::make_unique<C>()));
}
}  // namespace

TestingAdmobMediation& TestingAdmobMediation::openTestPanel(AdsManager_AdmobMediation& manager) {
  pf::World& world = pf::world();
  pf::Object& owner = manager.gameObject();
  auto* panel = owner.getComponent<TestingAdmobMediation>();
  // A component already on the object is reused, so an adsManager the scene gave it stays in
  // force.
  if (!panel) panel = &add<TestingAdmobMediation>(world, owner);
  // Two columns of buttons in the upper part of the screen, on a dark sheet.
  pf::Object& root = world.createObject("AdTestPanel", &owner);
  add<pf::UiLayer>(world, root).order = kTestPanelLayer;
  auto& r = add<pf::UiRect>(world, root);
  r.anchoredPosition = {540, 640, 0};  // above the large banner's place at the bottom
  r.size = {1040, 1080, 0};
  auto& sheet = add<pf::UiImage>(world, root);
  sheet.color = {0.08f, 0.1f, 0.16f, 0.88f};
  pf::Object& title = world.createObject("AdTestPanelTitle", &root);
  auto& tr = add<pf::UiRect>(world, title);
  tr.anchorMin = tr.anchorMax = {0.5f, 0, 0};
  tr.anchoredPosition = {0, 60, 0};
  tr.size = {900, 80, 0};
  auto& tl = add<pf::TextLabel>(world, title);
  tl.fontSize = 52;
  tl.setText("Ad test panel");
  // The bound repeats the size of kButtons; a button added to the table needs both numbers
  // changed.
  for (int i = 0; i < 15; ++i) {
    const ButtonSpec& spec = kButtons[i];
    pf::Object& b = world.createObject(spec.method, &root);
    auto& br = add<pf::UiRect>(world, b);
    br.anchorMin = br.anchorMax = {0, 0, 0};
    // Even indices go to the left column, odd ones to the right. Button 3 has column 1 and row 1,
    // so it stands at (770, 288); button 14 is alone in row 7 at (270, 996). Steps of 500 and 118
    // leave gaps of 20 and 14 between buttons of 480 by 104.
    const int column = i % 2, row = i / 2;
    br.anchoredPosition = {static_cast<float>(270 + column * 500), static_cast<float>(170 + row * 118), 0};
    br.size = {480, 104, 0};
    add<pf::UiImage>(world, b).picture = "button";
    auto& button = add<pf::Button>(world, b);
    // The target is the manager's object and not the panel's root, because the component that has
    // the methods was added there.
    button.target = &owner;
    button.component = "TestingAdmobMediation";
    button.method = spec.method;
    pf::Object& caption = world.createObject(std::string(spec.method) + "Text", &b);
    auto& cr = add<pf::UiRect>(world, caption);
    cr.anchorMin = cr.anchorMax = {0.5f, 0.5f, 0};
    cr.size = {450, 90, 0};
    auto& cl = add<pf::TextLabel>(world, caption);
    cl.fontSize = 34;
    cl.setText(spec.caption);
  }
  return *panel;
}

// The component names and method names are plain text that buttons refer to, so renaming a C++
// function leaves them valid, while changing a text here breaks the buttons that use it.
void registerAdComponents(pf::ComponentRegistry& registry) {
  auto panel = registry.add<TestingAdmobMediation>("TestingAdmobMediation");
  panel.method("ShowSmallBanner", &TestingAdmobMediation::ShowSmallBanner)
      .method("HideSmallBanner", &TestingAdmobMediation::HideSmallBanner)
      .method("ShowLargeBanner", &TestingAdmobMediation::ShowLargeBanner)
      .method("HideLargeBanner", &TestingAdmobMediation::HideLargeBanner)
      .method("LoadInterstitial", &TestingAdmobMediation::LoadInterstitial)
      .method("ShowInterstitial", &TestingAdmobMediation::ShowInterstitial)
      .method("LoadInterstitialStatic", &TestingAdmobMediation::LoadInterstitialStatic)
      .method("ShowInterstitialStatic", &TestingAdmobMediation::ShowInterstitialStatic)
      .method("LoadRewarded", &TestingAdmobMediation::LoadRewarded)
      .method("ShowRewarded", &TestingAdmobMediation::ShowRewarded)
      .method("LoadRewardedInterstitial", &TestingAdmobMediation::LoadRewardedInterstitial)
      .method("ShowRewardedInterstitial", &TestingAdmobMediation::ShowRewardedInterstitial)
      .method("LoadAppOpenAd", &TestingAdmobMediation::LoadAppOpenAd)
      .method("ShowAppOpenAd", &TestingAdmobMediation::ShowAppOpenAd)
      .method("ShowAdInspector", &TestingAdmobMediation::ShowAdInspector);
  // Like the panel's methods, these five take no arguments; ShowInterstitial, which needs a time
  // scale, is not among them.
  registry.add<AdsManager_Backup>("AdsManager_Backup")
      .method("InitilizeSDK", &AdsManager_Backup::InitilizeSDK)
      .method("LoadInterstitial", &AdsManager_Backup::LoadInterstitial)
      .method("LoadRewardedAd", &AdsManager_Backup::LoadRewardedAd)
      .method("ShowRewardedAd", &AdsManager_Backup::ShowRewardedAd)
      .method("GetRewardCustomCode", &AdsManager_Backup::GetRewardCustomCode);
}
