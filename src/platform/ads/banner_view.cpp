#include "platform/ads/banner_view.h"

#include <algorithm>
#include <memory>

#include "platform/ads/mediation_network.h"
#include "platform/engine.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/trace/trace.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

namespace pf::ads {

namespace {

/// Keeps a banner's element in step with its content, once a frame.
class BannerElement final : public Component {
 public:
  BannerView* view = nullptr;
  void onUpdate() override {
    if (view) view->refresh();
  }
};

}  // namespace

const char* bannerPositionName(int position) {
  switch (position) {
    case 0: return "Top";
    case 1: return "Bottom";
    case 2: return "TopLeft";
    case 3: return "TopRight";
    case 4: return "BottomLeft";
    case 5: return "BottomRight";
    case 6: return "Center";
    default: return "";
  }
}

float bannerDensity(int screenWidth) { return std::max(1.0f, static_cast<float>(screenWidth) / 360.0f); }

BannerView::BannerView(MediationNetwork& network, std::string unitId, BannerSize size, int position)
    : network_(network), unitId_(std::move(unitId)), size_(size), position_(position) {
  content_ = network_.createBannerContent(unitId_);
  networkName_ = network_.name();
  paidMicros_ = network_.behaviour().format(AdFormat::Banner).paidMicros;
  World& world = Engine::current().world();
  Object& o = world.createObject("AdBanner");
  o.dontDestroyOnLoad();
  static_cast<UiLayer&>(world.addComponent(o, std::make_unique<UiLayer>())).order = kBannerLayer;
  // The element stays active (it keeps itself up to date); its rectangle is switched off while
  // nothing is seen.
  world.addComponent(o, std::make_unique<UiRect>()).setEnabled(false);
  auto& image = static_cast<UiImage&>(world.addComponent(o, std::make_unique<UiImage>()));
  image.picture = size_ == kMediumRectangle ? "ad-banner-large" : "ad-banner-small";
  image.raycastTarget = false;
  static_cast<BannerElement&>(world.addComponent(o, std::make_unique<BannerElement>())).view = this;
  // The banner's words (the network's screen data "banner" / "bannerLarge"), placed from the
  // banner's top-left corner in canvas units.
  const NetworkBehaviour behaviour = network_.behaviour();
  if (auto it = behaviour.screens.find(size_ == kMediumRectangle ? "bannerLarge" : "banner");
      it != behaviour.screens.end())
    for (const ScreenLabel& l : it->second) {
      Object& t = world.createObject("AdBannerText", &o);
      auto& r = static_cast<UiRect&>(world.addComponent(t, std::make_unique<UiRect>()));
      r.anchoredPosition = {l.x, l.y, 0};
      r.size = {l.width, l.height, 0};
      auto& label = static_cast<TextLabel&>(world.addComponent(t, std::make_unique<TextLabel>()));
      label.fontSize = l.fontSize;
      label.color = {l.r, l.g, l.b, l.a};
      label.setText(l.text);
    }
  element_ = &o;
}

BannerView::~BannerView() {
  destroy();
}

void BannerView::load() {
  if (destroyed_) return;
  std::weak_ptr<FullScreenAd> weak = content_;
  // The content's events are the banner's: the game's handlers, read when they fire.
  content_->handlers.loaded = [this] {
    if (handlers.loaded) handlers.loaded();
  };
  content_->handlers.failedToLoad = [this](const AdError& e) {
    if (handlers.failedToLoad) handlers.failedToLoad(e);
  };
  content_->load();
}

void BannerView::setPosition(int position) {
  position_ = position;
  sync();
}

void BannerView::show() {
  if (destroyed_) return;
  shown_ = true;
  sync();
}

void BannerView::hide() {
  shown_ = false;
  sync();
}

void BannerView::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  shown_ = false;
  // Nothing answers into a banner that is gone: its handlers read this object.
  content_->destroy();
  sync();
  if (Engine::exists())
    if (Object* o = element_.get()) Engine::current().world().destroy(*o);
  element_.reset();
}

bool BannerView::isLoaded() const { return !destroyed_ && content_->isLoaded(); }

float BannerView::widthInPixels() const {
  return static_cast<float>(size_.width) * bannerDensity(Engine::current().screenWidth());
}
float BannerView::heightInPixels() const {
  return static_cast<float>(size_.height) * bannerDensity(Engine::current().screenWidth());
}

BannerView::PixelRect BannerView::screenRect() const {
  const Engine& engine = Engine::current();
  const float sw = static_cast<float>(engine.screenWidth());
  const float sh = static_cast<float>(engine.screenHeight());
  const float w = widthInPixels(), h = heightInPixels();
  switch (position_) {
    case 0: return {(sw - w) / 2, 0, w, h};
    case 1: return {(sw - w) / 2, sh - h, w, h};
    case 2: return {0, 0, w, h};
    case 3: return {sw - w, 0, w, h};
    case 4: return {0, sh - h, w, h};
    case 5: return {sw - w, sh - h, w, h};
    default: return {(sw - w) / 2, (sh - h) / 2, w, h};
  }
}

void BannerView::refresh() { sync(); }

void BannerView::sync() {
  const bool visible = shown_ && isLoaded();
  if (visible != visible_) {
    visible_ = visible;
    // Through the engine's trace, not the network: a banner may go after the network has
    // stopped (the engine's end).
    Engine::current().trace().line("ad").str("network", networkName_).str("format", formatName(AdFormat::Banner)).str(
        "event", visible ? "shown" : "hidden");
    if (visible && !paidOnce_) {
      // The first impression of this content pays (reported as it is seen).
      paidOnce_ = true;
      const AdValue value{paidMicros_, "USD", 1};
      if (handlers.paid) handlers.paid(value);
    }
  }
  Object* o = element_.get();
  if (!o) return;
  // The words go with the banner.
  for (std::size_t i = 0; i < o->childCount(); ++i)
    if (Object* c = o->child(i))
      if (auto* cr = c->getComponent<UiRect>(); cr && cr->enabled() != visible) cr->setEnabled(visible);
  if (auto* r = o->getComponent<UiRect>()) {
    if (r->enabled() != visible) r->setEnabled(visible);
    if (!visible) return;
    const CanvasFit fit = canvasFit();
    if (fit.scale <= 0) return;
    const PixelRect px = screenRect();
    r->anchorMin = r->anchorMax = {0, 0, 0};
    r->anchoredPosition = {(px.x + px.width / 2 - fit.offset.x) / fit.scale,
                           (px.y + px.height / 2 - fit.offset.y) / fit.scale, 0};
    r->size = {px.width / fit.scale, px.height / fit.scale, 0};
  }
}

}  // namespace pf::ads
