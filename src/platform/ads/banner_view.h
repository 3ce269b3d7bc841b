#pragma once
// A banner of the stand-in mediation network: a strip of advertising the network keeps on the
// screen over the game, at one of seven places, until it is hidden or destroyed. As with a real
// SDK, the game creates it for a unit, a size and a position, loads it (answered on the network's
// worker thread by loaded or failed to load, then paid once shown), moves, shows and hides it on
// the main thread, and reads its size in screen pixels.
//
// On this platform the banner is an interface element on a layer of its own ("AdBanner", layer
// kBannerLayer: over the scenes' interface, under the loading backdrop and the full-screen ad
// screen), its picture "ad-banner-small" or "ad-banner-large" drawn by whoever registers it. It
// draws only while shown and loaded; a shown banner with no content yet takes its place empty.
// Its `shown` and `hidden` are `ad` trace lines of format `banner` (only when what is seen
// changes).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/ref.h"

namespace pf {
class Object;
}

namespace pf::ads {

class FullScreenAd;
class MediationNetwork;
struct AdError;
struct AdValue;

/// Layer of banners: over the scenes' interface, under the loading backdrop (900).
inline constexpr int kBannerLayer = 800;

/// Banner sizes in density-independent pixels, as SDKs name them.
struct BannerSize {
  int width = 320;
  int height = 50;
  bool operator==(const BannerSize&) const = default;
};
inline constexpr BannerSize kStandardBanner{320, 50};
inline constexpr BannerSize kMediumRectangle{300, 250};

/// The seven places, numbered as SDKs number them.
enum class BannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
/// The position's words written together ("Bottom", "BottomRight", "Center"); "" for none.
const char* bannerPositionName(int position);

/// Screen pixels per density-independent pixel on a screen `screenWidth` pixels wide (a
/// 360-wide phone: 1, a 720-pixel-wide screen: 2).
float bannerDensity(int screenWidth);

class BannerView {
 public:
  struct Handlers {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void(const AdValue&)> paid;
    std::function<void()> opening;
  };

  /// Main thread. Hidden until show() (a real SDK shows a new banner at once; the game's manager
  /// hides a load-only one straight away, so both end the same).
  BannerView(MediationNetwork& network, std::string unitId, BannerSize size, int position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  /// Set before load(); they run on the network's worker thread.
  Handlers handlers;

  void load();
  void setPosition(int position);
  void show();
  void hide();
  /// No handler runs after this, and it is off the screen for good.
  void destroy();

  bool isLoaded() const;
  bool isShown() const { return shown_; }
  bool isDestroyed() const { return destroyed_; }
  int position() const { return position_; }
  BannerSize size() const { return size_; }
  /// Its size on the screen, pixels.
  float widthInPixels() const;
  float heightInPixels() const;
  /// Its rectangle on the screen, pixels, top-left origin, y down: x, y, width, height.
  struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
  };
  PixelRect screenRect() const;
  /// Main thread, once a frame (the engine): content that arrived since shows.
  void refresh();

 private:
  void sync();

  MediationNetwork& network_;
  std::shared_ptr<FullScreenAd> content_;
  std::string unitId_;
  BannerSize size_;
  int position_;
  bool shown_ = false;
  bool visible_ = false;  // what is drawn: shown and loaded
  bool destroyed_ = false;
  bool paidOnce_ = false;
  std::string networkName_;
  std::int64_t paidMicros_ = 0;
  Ref<Object> element_;
};

}  // namespace pf::ads
