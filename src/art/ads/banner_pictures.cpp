/*
 * Draws two banner ads, a thin strip and a larger rectangle, as flat shapes in the surface's
 * batch, without their text. Registration pairs the name test with the drawing function, which
 * chooses the layout by name; both layouts share one toolbox drawing at different scales. The
 * strip takes its unit from its height and the rectangle from its width, so each can stretch in
 * the other direction without distorting its parts.
 */
#include "art/ads/banner_pictures.h"

#include <algorithm>

#include "platform/render/rgba.h"
#include "platform/render/surface.h"

namespace boltfall::art {

namespace {

using shapes::Rect;

/// A little toolbox: the banner's advertised product.
void toolbox(Batch& b, Vec2 c, float u) {
  // The box sits 6 units low to leave room for the handle, which is centred on its top edge: with
  // u = 1 the whole drawing runs from c.y - 17 to c.y + 24.
  const Rect box = Rect::around({c.x, c.y + 6 * u}, {60 * u, 36 * u});
  shapes::fillRoundedRect(b, box, 6 * u, toRgba8(hexColor(0xe76f51)));
  shapes::fillRoundedRect(b, Rect::around({c.x, box.y}, {26 * u, 10 * u}), 3 * u, toRgba8(hexColor(0x3a3a3a)));
  shapes::fillRoundedRect(b, Rect::around({c.x, c.y + 6 * u}, {60 * u, 3 * u}), 1 * u, toRgba8(hexColor(0x000000, 0.25f)));
}

void smallBanner(Batch& b, Rect r) {
  const float u = r.h / 50.0f;  // one density-independent pixel of the 320 x 50 strip
  shapes::fillRoundedRectGradient(b, r, 0, toRgba8(hexColor(0xffffff)), toRgba8(hexColor(0xeef1f4)));
  shapes::fillRoundedRect(b, {r.x, r.y, r.w, 1.2f * u}, 0, toRgba8(hexColor(0xc9d1d9)));
  // "Test Ad" badge at the left, the product, and the open button at the right.
  shapes::fillRoundedRect(b, {r.x + 4 * u, r.y + 4 * u, 34 * u, 12 * u}, 3 * u, toRgba8(hexColor(0xffd60a)));
  shapes::fillRoundedRect(b, Rect::around({r.x + 70 * u, r.y + r.h / 2}, {44 * u, 40 * u}), 8 * u,
                              toRgba8(hexColor(0xefe9dd)));
  toolbox(b, {r.x + 70 * u, r.y + r.h / 2}, 0.6f * u);
  // Measured from the right edge, while the badge and product are measured from the left, so extra
  // width only widens the gap between them. The product tile ends at 92 units and the button takes
  // the last 70, so below 162 units of width they would overlap.
  const Rect open = Rect::around({r.x + r.w - 40 * u, r.y + r.h / 2}, {60 * u, 26 * u});
  shapes::fillRoundedRectGradient(b, open, 13 * u, toRgba8(hexColor(0x4caf50)), toRgba8(hexColor(0x2e7d32)));
}

void largeBanner(Batch& b, Rect r) {
  const float u = r.w / 300.0f;  // of the 300 x 250 rectangle
  shapes::fillRoundedRect(b, r, 0, toRgba8(hexColor(0xfbfaf7)));
  shapes::fillRoundedRect(b, {r.x, r.y, r.w, 40 * u}, 0, toRgba8(hexColor(0x264653)));
  shapes::fillRoundedRect(b, {r.x + 6 * u, r.y + 48 * u, 40 * u, 14 * u}, 3 * u, toRgba8(hexColor(0xffd60a)));
  shapes::fillCircle(b, {r.x + r.w / 2, r.y + 110 * u}, 44 * u, toRgba8(hexColor(0xefe9dd)));
  toolbox(b, {r.x + r.w / 2, r.y + 110 * u}, 1.2f * u);
  // Hangs from the bottom edge, unlike the parts above it: at 300 x 250 it spans y = 203 to 237,
  // and a taller rectangle moves it down.
  const Rect open = Rect::around({r.x + r.w / 2, r.y + r.h - 30 * u}, {150 * u, 34 * u});
  shapes::fillRoundedRectGradient(b, open, 17 * u, toRgba8(hexColor(0x4caf50)), toRgba8(hexColor(0x2e7d32)));
  // Keeps the closing line from thinning below 1 when the banner is narrower than 300: at 240 wide
  // u is 0.8, but the line stays 1.
  const float line = std::max(1.0f, u);
  shapes::fillRoundedRect(b, {r.x, r.y + r.h - line, r.w, line}, 0, toRgba8(hexColor(0xc9d1d9)));
}

}  // namespace

bool isBannerPicture(std::string_view name) { return name == "ad-banner-small" || name == "ad-banner-large"; }

// Any name but the large one gets the strip, and the style has no effect on either banner.
void drawBannerPicture(Surface& surface, std::string_view name, Rect rect, const PictureStyle&) {
  if (name == "ad-banner-large")
    largeBanner(surface.batch(), rect);
  else
    smallBanner(surface.batch(), rect);
}

void registerBannerPictures(Painters& painters) { painters.addPictureFamily(isBannerPicture, drawBannerPicture); }

}  // namespace boltfall::art
