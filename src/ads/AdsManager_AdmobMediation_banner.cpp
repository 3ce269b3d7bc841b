// Banners and the banner backdrop: the small banner at the bottom of the menu and of every
// level, the large one of the test panel, at most one of them seen at a time; the black
// backdrop behind the banner's place; the focus hide; the replacement of a banner seen once.
#include "ads/AdsManager_AdmobMediation.h"

#include <memory>

#include "platform/ads/banner_view.h"
#include "platform/ads/mediation_network.h"
#include "platform/engine.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

using pf::ads::BannerView;

namespace {

// These sizes also tell whose backdrop is up: ShowBannerBG stores one and HideBannerBG compares
// against it, so hiding one banner leaves the other's backdrop alone only while the two sizes
// differ.
constexpr AdsManager_AdmobMediation::AdSize kSmallSize{pf::ads::kStandardBanner.width, pf::ads::kStandardBanner.height};
constexpr AdsManager_AdmobMediation::AdSize kLargeSize{pf::ads::kMediumRectangle.width,
                                                       pf::ads::kMediumRectangle.height};
/// The backdrop's layer: just under the banners, over the scenes' interface.
constexpr int kBannerBackdropLayer = pf::ads::kBannerLayer - 1;

/// What differs between the two banners.
struct BannerKind {
  const char* name;        // "SmallBanner" / "LargeBanner" in the debug lines
  const char* validityKey;  // "Small Banner" / "Large Banner"
  EventName event;
  pf::ads::BannerSize size;
  AdsManager_AdmobMediation::AdSize adSize;
};
constexpr BannerKind kSmall{"SmallBanner", "Small Banner", EventName::Ad_SmallBanner, pf::ads::kStandardBanner,
                            kSmallSize};
constexpr BannerKind kLarge{"LargeBanner", "Large Banner", EventName::Ad_LargeBanner, pf::ads::kMediumRectangle,
                            kLargeSize};
const BannerKind& kindOf(BannerType t) { return t == BannerType::LargeBannerType ? kLarge : kSmall; }

}  // namespace

// Center here means "keep the last place" for a banner with content: a loaded small banner last
// put at Bottom and asked for at Center stays at Bottom.
void AdsManager_AdmobMediation::ShowBanner(BannerType banner, int pos) {
  switch (banner) {
    case BannerType::LargeBannerType:
      // Hidden with false, so the large banner takes over and its rival's show flag falls. With
      // both flags up, the returning focus would pick the small one, since it is tested first.
      if (isSmallBannerShow) HideSmallBanner(false);
      // Until it has content the requested place is not used: it appears at its last one.
      if (!isLargeBannerLoaded)
        ShowLargeBanner(lastLargeBannerPosition, false);
      else
        ShowLargeBanner(pos == AdPosition::Center ? lastLargeBannerPosition : pos, false);
      return;
    case BannerType::SmallBannerType:
      if (isLargeBannerShow) HideLargeBanner(false);
      if (!isSmallBannerLoaded)
        ShowSmallBanner(lastSmallBannerPosition, false);
      else
        ShowSmallBanner(pos == AdPosition::Center ? lastSmallBannerPosition : pos, false);
      return;
  }
}

// Both go with false, which withdraws the wish to see them: neither the next focus nor the end of
// a loading backdrop brings them back.
void AdsManager_AdmobMediation::HideBanners() {
  if (isSmallBannerShow) HideSmallBanner(false);
  if (isLargeBannerShow) HideLargeBanner(false);
}

// More than a question: with no view yet, a false answer also starts a request at the banner's
// last place, and isShowAfterLoad decides whether the new banner is put on show or only loaded.
bool AdsManager_AdmobMediation::IsBannerLoaded(BannerType banner, bool isShowAfterLoad) {
  const bool large = banner == BannerType::LargeBannerType;
  if (large ? isLargeBannerLoaded : isSmallBannerLoaded) return true;
  showBannerOf(banner, large ? lastLargeBannerPosition : lastSmallBannerPosition, !isShowAfterLoad);
  return false;
}

void AdsManager_AdmobMediation::ShowSmallBanner(int pos, bool loadOnly) {
  showBannerOf(BannerType::SmallBannerType, pos, loadOnly);
}
void AdsManager_AdmobMediation::ShowLargeBanner(int pos, bool loadOnly) {
  showBannerOf(BannerType::LargeBannerType, pos, loadOnly);
}
void AdsManager_AdmobMediation::HideSmallBanner(bool isFromFocus) { hideBannerOf(BannerType::SmallBannerType, isFromFocus); }
void AdsManager_AdmobMediation::HideLargeBanner(bool isFromFocus) { hideBannerOf(BannerType::LargeBannerType, isFromFocus); }

// One path for both banners; the references below pick the set of fields that belongs to the type.
// An existing view is moved and reused, otherwise one is created, stored and requested. Whatever
// is thrown on the way ends here, so callers see no exception.
void AdsManager_AdmobMediation::showBannerOf(BannerType type, int pos, bool loadOnly) {
  try {
    const bool large = type == BannerType::LargeBannerType;
    const BannerKind& k = kindOf(type);
    if (adsRemoved() || !IsInternetConnection() || !CheckInitialization(false)) return;
    if (!(large ? isLargeBannerIdAvailable : isSmallBannerIdAvailable) && !isTestMode) return;
    auto& view = large ? largeBannerView : smallBannerView;
    bool& show = large ? isLargeBannerShow : isSmallBannerShow;
    bool& impression = large ? isLargeBannerAtleastOneImpression : isSmallBannerAtleastOneImpression;
    int& last = large ? lastLargeBannerPosition : lastSmallBannerPosition;
    if (pos < AdPosition::Top || pos > AdPosition::Center) pos = last;  // not one of the seven
    // Under a full-screen ad the wish is kept and the banner waits: the focus that comes back
    // with the closed ad shows it.
    const bool covered = pf::engine().networkOnScreen() != nullptr;
    if (view && covered) {
      view->setPosition(pos);
      show = true;
      if (isBannerDestroyAndReload) impression = true;
      last = pos;
      return;
    }
    if (view) {
      view->setPosition(pos);
      view->show();
      show = true;
      if (isBannerDestroyAndReload) impression = true;
      last = pos;
      ShowBannerBG(*view, pos, k.adSize);
      ShowDebugLog(std::string("Show ") + k.name + " : " + pf::ads::bannerPositionName(pos));
      return;
    }
    // Memory is weighed only before a new view is made; a banner that already exists was handled
    // above and is still shown when memory is short.
    if (IsLowMemory(large ? NoLargeBannerBelow : NoSmallBannerBelow)) return;
    std::string& id = large ? largeBannerID : smallBannerID;
    if (!IsValidID(id, k.validityKey)) return;
    auto created = std::make_shared<BannerView>(pf::engine().mediation(), id, k.size, pos);
    // Stored before load() because the handlers act only for the view found in this field; a
    // result that came earlier would be dropped as belonging to some other banner.
    view = created;
    attachBannerHandlers(created, type);
    created->load();
    SendAnalytics(k.event, ParameterKey::myParameter, ParameterValue::AdRequestSend);
    show = !loadOnly;
    // Under a full-screen ad only the flag is raised. onApplicationFocus reads it when the focus
    // returns and shows the banner then.
    if (!loadOnly && !covered) created->show();
    if (isBannerDestroyAndReload) impression = true;
    last = pos;
    if (!covered) ShowBannerBG(*created, pos, k.adSize);
    ShowDebugLog(std::string("Create ") + k.name + " : " + pf::ads::bannerPositionName(pos));
    // A load-only banner was given its place and backdrop above; both are put out of sight again
    // here, and the show flag stays down.
    if (loadOnly) {
      hideBannerOf(type, false);
      HideBannerBG(k.adSize);
    }
  } catch (...) {
  }
}

// isFromFocus marks a hide that will be undone: the show flag stays up, so onApplicationFocus or
// AfterLoadingBGBannerToShow can bring the banner back. Without it the flag falls and the banner
// stays away until it is asked for again. The flag and backdrop are handled even when there is no
// view.
void AdsManager_AdmobMediation::hideBannerOf(BannerType type, bool isFromFocus) {
  const bool large = type == BannerType::LargeBannerType;
  if (auto& view = large ? largeBannerView : smallBannerView) view->hide();
  if (!isFromFocus) (large ? isLargeBannerShow : isSmallBannerShow) = false;
  HideBannerBG(kindOf(type).adSize);
  ShowDebugLog(large ? "Hide LargeBanner" : "Hide Small Banner");
}

void AdsManager_AdmobMediation::attachBannerHandlers(const std::shared_ptr<BannerView>& view, BannerType type) {
  const bool large = type == BannerType::LargeBannerType;
  const BannerKind& k = kindOf(type);
  // The view holds its own handlers, so they keep only a weak pointer to it; a shared one would
  // make a cycle and the view would never be freed.
  std::weak_ptr<BannerView> weak = view;
  // Copied into the handlers so that a late event can test it before touching the manager, which
  // may be gone by then.
  auto alive = alive_;
  // Pointers to members let the same handler bodies serve both banners, and they read the field
  // when the event is dealt with, not when the handler is attached.
  auto field = large ? &AdsManager_AdmobMediation::largeBannerView : &AdsManager_AdmobMediation::smallBannerView;
  auto loadedFlag = large ? &AdsManager_AdmobMediation::isLargeBannerLoaded : &AdsManager_AdmobMediation::isSmallBannerLoaded;
  auto impression = large ? &AdsManager_AdmobMediation::isLargeBannerAtleastOneImpression
                          : &AdsManager_AdmobMediation::isSmallBannerAtleastOneImpression;
  const EventName event = k.event;
  const std::string name = k.name;
  auto& h = view->handlers;
  h.failedToLoad = [this, alive, weak, field, loadedFlag, impression, event, name](const pf::ads::AdError&) {
    if (!alive->load()) return;
    ShowDebugLog(name + " Failed To Load");
    SendAnalytics(event, ParameterKey::myParameter, ParameterValue::AdRequestFail);
    post([this, weak, field, loadedFlag, impression] {
      // Only this banner's own failure forgets it: a newer one stays.
      auto mine = weak.lock();
      if (!mine || this->*field != mine) return;
      mine->destroy();
      (this->*field).reset();
      this->*loadedFlag = false;
      if (isBannerDestroyAndReload) this->*impression = false;
    });
  };
  h.loaded = [this, alive, weak, field, loadedFlag, impression, event, large, type] {
    if (!alive->load()) return;
    ShowDebugLog(large ? "Large Banner Loaded" : "SmallBanner Loaded");
    SendAnalytics(event, ParameterKey::myParameter, ParameterValue::AdRequestSuccess);
    post([this, weak, field, loadedFlag, impression, type] {
      auto mine = weak.lock();
      // A load that ends after its view was replaced must not mark the newer view as loaded.
      if (!mine || this->*field != mine) return;
      this->*loadedFlag = true;
      if (isBannerDestroyAndReload) {
        // Creating the banner raised this flag already, before there was anything to see. Lowering
        // it on load means that only a show after this moment counts, which is what
        // DestroyBannerAndReload asks about.
        this->*impression = false;
        ActionsPerformWithDelay([this, type] { DestroyBannerAndReload(type); }, bannerAutoDestroyTime);
      }
    });
  };
  h.paid = [this, alive, event](const pf::ads::AdValue& value) {
    if (alive->load()) SendAnalytics(event, ParameterKey::ECPM, static_cast<double>(value.valueMicros));
  };
  h.opening = [this, alive] {
    // Coming back from whatever the banner opened then finds app-open ads held off;
    // OnAppStateChanged lifts the hold one second after that return.
    if (alive->load()) post([this] { IsAppOpenCanShow = false; });
  };
}

// Runs bannerAutoDestroyTime after a load and replaces only a banner that was shown since loading
// and is hidden now. For example, a small banner seen at Bottom and then hidden is destroyed, and
// a new one loads unseen at Bottom, ready for the next ShowBanner.
void AdsManager_AdmobMediation::DestroyBannerAndReload(BannerType bannerType) {
  const bool large = bannerType == BannerType::LargeBannerType;
  if (large ? isLargeBannerShow : isSmallBannerShow) return;
  if (!(large ? isLargeBannerAtleastOneImpression : isSmallBannerAtleastOneImpression)) return;
  auto& view = large ? largeBannerView : smallBannerView;
  if (view) view->destroy();
  view.reset();
  (large ? isLargeBannerLoaded : isSmallBannerLoaded) = false;
  showBannerOf(bannerType, large ? lastLargeBannerPosition : lastSmallBannerPosition, true);
}

// ---- The banner backdrop ----

void AdsManager_AdmobMediation::ShowBannerBG(const BannerView& banner, int pos, AdSize adSize) {
  // From here on only the rectangle and the flag are set; DrawBannerBG applies them on the next
  // update.
  if (!isBannerBGEnable) return;
  if (!bannersBGTexture.get()) {
    // Made on first use and kept for the application's life (it lives on the manager's object).
    pf::World& world = pf::world();
    pf::Object& o = world.createObject("bannerBG", &gameObject());
    static_cast<pf::UiLayer&>(world.addComponent(o, std::make_unique<pf::UiLayer>())).order = kBannerBackdropLayer;
    // Starts disabled, so nothing black appears before DrawBannerBG has given it a place and size.
    world.addComponent(o, std::make_unique<pf::UiRect>()).setEnabled(false);
    auto& image = static_cast<pf::UiImage&>(world.addComponent(o, std::make_unique<pf::UiImage>()));
    image.color = {0, 0, 0, 1};
    // The backdrop is only painted; touches pass through to the interface below it.
    image.raycastTarget = false;
    bannersBGTexture = &o;
  }
  const float W = banner.widthInPixels(), H = banner.heightInPixels();
  const int SW = pf::engine().screenWidth(), SH = pf::engine().screenHeight();
  const float fsw = static_cast<float>(SW), fsh = static_cast<float>(SH);
  // Leaves a 15 pixel margin on each side. With a screen 1080 wide and a banner of 320, x is 540 -
  // 160 - 15 = 365 and the width 350, so the backdrop spans 365 to 715 around a banner at 380 to
  // 700.
  const float centeredX = static_cast<float>(SW / 2) - W / 2 - 15;
  bannerBGAdSize = adSize;
  switch (pos) {
    case AdPosition::Top: bannerBGRectPosition = {centeredX, 0, W + 30, H + 15}; break;
    // y counts down from the top edge. On a screen 1920 high with a banner of 50, the backdrop
    // starts at 1855 and is 65 high, ending exactly at the lower edge with 15 pixels to spare
    // above the banner.
    case AdPosition::Bottom: bannerBGRectPosition = {centeredX, fsh - H - 15, W + 30, H + 15}; break;
    case AdPosition::TopLeft: bannerBGRectPosition = {0, 0, W + 30, H + 15}; break;
    case AdPosition::TopRight: bannerBGRectPosition = {fsw - W - 30, 0, W + 30, H + 15}; break;
    // As the other corners: 30 wider and 15 towards the middle, so the banner is covered.
    case AdPosition::BottomLeft: bannerBGRectPosition = {0, fsh - H - 15, W + 30, H + 15}; break;
    case AdPosition::BottomRight: bannerBGRectPosition = {fsw - W - 30, fsh - H - 15, W + 30, H + 15}; break;
    default: break;  // centre: the rectangle stays where it was
  }
  isShowBannerBG = true;
}

// A hide for the banner that does not own the backdrop changes nothing, so putting away one banner
// cannot uncover the other.
void AdsManager_AdmobMediation::HideBannerBG(AdSize adSize) {
  if (isBannerBGEnable && adSize == bannerBGAdSize) isShowBannerBG = false;
}

// Called on every update, so the backdrop follows a change of canvas scale or offset while it is
// shown. Before the first ShowBannerBG there is no object and nothing to do.
void AdsManager_AdmobMediation::DrawBannerBG() {
  pf::Object* o = bannersBGTexture.get();
  if (!o) return;
  auto* r = o->getComponent<pf::UiRect>();
  if (!r) return;
  if (r->enabled() != isShowBannerBG) r->setEnabled(isShowBannerBG);
  if (!isShowBannerBG) return;
  const pf::CanvasFit fit = pf::canvasFit();
  // The scale is divided by below; a canvas without a usable one keeps the previous placement
  // until a later update.
  if (fit.scale <= 0) return;
  const Rect& px = bannerBGRectPosition;
  r->anchorMin = r->anchorMax = {0, 0, 0};
  // Screen pixels become canvas units, measured to the rectangle's centre. With x 365, width 350,
  // no offset and scale 2, the centre 540 becomes 270 and the width 175.
  r->anchoredPosition = {(px.x + px.width / 2 - fit.offset.x) / fit.scale,
                         (px.y + px.height / 2 - fit.offset.y) / fit.scale, 0};
  r->size = {px.width / fit.scale, px.height / fit.scale, 0};
}

void AdsManager_AdmobMediation::onUpdate() { DrawBannerBG(); }

void AdsManager_AdmobMediation::onApplicationFocus(bool focused) {
  if (focused) {
    // A loading backdrop brings the banner back when it goes.
    if (afterLoadingBannerShowAction) return;
    if (isSmallBannerShow)
      ShowBanner(BannerType::SmallBannerType, lastSmallBannerPosition);
    else if (isLargeBannerShow)
      ShowBanner(BannerType::LargeBannerType, lastLargeBannerPosition);
    return;
  }
  // Hidden with true, so the flags survive the loss of focus and the branch above knows which
  // banner to show again.
  if (isSmallBannerShow) HideSmallBanner(true);
  if (isLargeBannerShow) HideLargeBanner(true);
}
