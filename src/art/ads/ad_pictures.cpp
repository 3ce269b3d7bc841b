/*
 * Draws full-screen test ads, their close button, the loading backdrop, the consent form and the
 * inspector panel as layers of flat shapes in the surface's batch; no text is drawn here. A name
 * test and a drawing function are registered as a pair, and the drawing function picks a painter
 * by name. The full-screen painters measure in units of a 1080 x 1920 design, scaled by a factor u
 * worked out from the rectangle. Nothing is kept between calls, and later shapes cover earlier
 * ones, so the order of the calls is the stacking order.
 */
#include "art/ads/ad_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/rgba.h"
#include "platform/render/surface.h"

namespace boltfall::art {

namespace {

using shapes::Rect;

constexpr float kPi = 3.14159265f;

// A name added here without its own branch in drawAdPicture is drawn as a test ad, in the last
// look of lookOf unless it gets one there too.
constexpr std::array<std::string_view, 9> kNames = {
    "ad-interstitial", "ad-interstitialStatic", "ad-rewarded", "ad-rewardedInterstitial", "ad-appOpen",
    "ad-close",        "ad-loading-backdrop",   "ad-consent-form", "ad-inspector"};

/// The colours of one test ad (its words are the ad network's screen data).
struct AdLook {
  // The first two make the full-screen gradient; the accent fills the card's head and, in ads
  // without a reward, the toolbox.
  Color top, bottom, accent;
};

bool isRewardingPicture(std::string_view name) { return name == "ad-rewarded" || name == "ad-rewardedInterstitial"; }

AdLook lookOf(std::string_view name) {
  if (name == "ad-interstitialStatic")
    return {hexColor(0x1d3557), hexColor(0x0b1a2e), hexColor(0x4cc9f0)};
  if (name == "ad-rewarded")
    return {hexColor(0x5a189a), hexColor(0x240046), hexColor(0xffb703)};
  if (name == "ad-rewardedInterstitial")
    return {hexColor(0x7b2cbf), hexColor(0x3c096c), hexColor(0xffd166)};
  if (name == "ad-appOpen")
    return {hexColor(0x006d77), hexColor(0x023e3f), hexColor(0x83c5be)};
  // Serves "ad-interstitial" and any name not matched above, so every input gets a look.
  return {hexColor(0x264653), hexColor(0x0f1f26), hexColor(0xe76f51)};
}

/// A toolbox with a wrench over it: the advertised "product" of the test ads.
void product(Batch& b, Vec2 c, float u, Color accent) {
  // With u = 1 the top edge lies at c.y - 55 (30 - 170 / 2). The handle's two pieces are centred
  // on that edge, so half of each stands above the box.
  const Rect box = Rect::around({c.x, c.y + 30 * u}, {300 * u, 170 * u});
  shapes::fillRoundedRect(b, {box.x + 8 * u, box.y + 12 * u, box.w, box.h}, 24 * u, toRgba8(hexColor(0x000000, 0.3f)));
  shapes::fillRoundedRectGradient(b, box, 24 * u, toRgba8(accent), toRgba8(hexColor(0x9c2f1c)));
  shapes::fillRoundedRect(b, Rect::around({c.x, box.y}, {130 * u, 50 * u}), 18 * u, toRgba8(hexColor(0x3a3a3a)));
  shapes::fillRoundedRect(b, Rect::around({c.x, box.y}, {90 * u, 22 * u}), 10 * u, toRgba8(lookOf("").bottom));
  shapes::fillRoundedRect(b, Rect::around({c.x, c.y + 30 * u}, {300 * u, 14 * u}), 4 * u, toRgba8(hexColor(0x000000, 0.25f)));
  // The wrench, lying across the box.
  const Vec2 a{c.x - 170 * u, c.y - 120 * u}, z{c.x + 150 * u, c.y - 40 * u};
  shapes::strokeLine(b, a, z, 34 * u, toRgba8(hexColor(0xd9dde2)));
  shapes::fillCircle(b, a, 46 * u, toRgba8(hexColor(0xd9dde2)));
  shapes::fillCircle(b, {a.x - 14 * u, a.y - 20 * u}, 22 * u, toRgba8(lookOf("").top));
  shapes::fillCircle(b, z, 30 * u, toRgba8(hexColor(0xd9dde2)));
  shapes::fillCircle(b, z, 13 * u, toRgba8(hexColor(0x6b7280)));
}

/// A gold coin with a star: the reward of the rewarded test ads.
void rewardCoin(Batch& b, Vec2 c, float r) {
  shapes::fillCircle(b, {c.x + r * 0.08f, c.y + r * 0.1f}, r, toRgba8(hexColor(0x000000, 0.3f)));
  shapes::fillCircle(b, c, r, toRgba8(hexColor(0xe9a31b)));
  shapes::fillCircle(b, c, r * 0.82f, toRgba8(hexColor(0xffd166)));
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Ten points, 36 degrees apart, starting straight up because y grows downwards. Even ones are
    // tips and odd ones are notches: for r = 120 they lie 66 and 28.8 from the centre.
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float rr = (i % 2 == 0 ? 0.55f : 0.24f) * r;
    star.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
  }
  // The star is not convex: a fan from its centre.
  shapes::fillFan(b, c, star, toRgba8(hexColor(0xfff3c4)), toRgba8(hexColor(0xf4a300)));
}

void testAd(Surface& s, std::string_view name, Rect r, const PictureStyle& st) {
  const AdLook look = lookOf(name);
  Batch& b = s.batch();
  // The smaller ratio wins, so the design fits whole in either direction: 1080 x 2400 gives min(1,
  // 1.25) = 1, and the extra height stays background.
  const float u = std::min(r.w / 1080.0f, r.h / 1920.0f);
  // Only this gradient goes through the style's ink; the card and everything on it keep their
  // fixed colours.
  shapes::fillRoundedRectGradient(b, r, 0, toRgba8(st.ink(look.top)), toRgba8(st.ink(look.bottom)));
  // Soft rings behind the card.
  for (int i = 0; i < 3; ++i)
    shapes::strokeCircle(b, {r.x + r.w * 0.5f, r.y + r.h * 0.42f}, (360 + 140 * static_cast<float>(i)) * u, 6 * u,
                             toRgba8(hexColor(0xffffff, 0.06f)));
  // The "Test Ad" badge, top left.
  const Rect badge{r.x + 40 * u, r.y + 70 * u, 190 * u, 70 * u};
  shapes::fillRoundedRect(b, badge, 14 * u, toRgba8(hexColor(0xffd60a)));

  // The card.
  const Rect card = Rect::around({r.x + r.w / 2, r.y + r.h * 0.5f}, {860 * u, 1180 * u});
  shapes::fillRoundedRect(b, {card.x + 10 * u, card.y + 16 * u, card.w, card.h}, 48 * u,
                              toRgba8(hexColor(0x000000, 0.35f)));
  shapes::fillRoundedRect(b, card, 48 * u, toRgba8(hexColor(0xfbfaf7)));
  const Rect head{card.x, card.y, card.w, 120 * u};
  shapes::fillRoundedRect(b, head, 48 * u, toRgba8(look.accent));
  // Squares off the head's lower corners, which would otherwise curve away from the card. They
  // start to round at 120 - 48 = 72 units, so a plain strip from 60 down covers them.
  shapes::fillRoundedRect(b, {head.x, head.y + 60 * u, head.w, 60 * u}, 0, toRgba8(look.accent));

  // The disc of radius 250 spans 220 to 720 units below the card's top, clear of the 120-unit head
  // and of the button near the bottom.
  const Vec2 art{card.x + card.w / 2, card.y + 470 * u};
  shapes::fillCircle(b, art, 250 * u, toRgba8(hexColor(0xefe9dd)));
  if (isRewardingPicture(name)) {
    rewardCoin(b, {art.x - 70 * u, art.y + 20 * u}, 120 * u);
    // Drawn second so that it laps over the larger coin: the centres are about 171 units apart,
    // less than the radii's sum of 215.
    rewardCoin(b, {art.x + 90 * u, art.y - 40 * u}, 95 * u);
  } else {
    product(b, art, u, look.accent);
  }

  const Rect install = Rect::around({art.x, card.y + card.h - 130 * u}, {520 * u, 120 * u});
  // A darker copy 8 units lower, which shows as the button's bottom edge once the face is drawn
  // over it. The radius of 60 is half the height, so the ends are full half circles.
  shapes::fillRoundedRect(b, {install.x, install.y + 8 * u, install.w, install.h}, 60 * u,
                              toRgba8(hexColor(0x1b5e20)));
  shapes::fillRoundedRectGradient(b, install, 60 * u, toRgba8(hexColor(0x4caf50)), toRgba8(hexColor(0x2e7d32)));
}

void closeButton(Batch& b, Rect r, const PictureStyle& st) {
  const Vec2 c = r.center();
  // Half the shorter side keeps the button round in a rectangle that is not square: 100 x 80 gives
  // 40.
  const float radius = std::min(r.w, r.h) / 2;
  shapes::fillCircle(b, {c.x, c.y + radius * 0.06f}, radius, toRgba8(hexColor(0x000000, 0.35f)));
  shapes::fillCircle(b, c, radius * 0.94f, toRgba8(st.ink(hexColor(0x1f1f1f, 0.85f))));
  shapes::strokeCircle(b, c, radius * 0.94f, radius * 0.08f, toRgba8(hexColor(0xffffff, 0.8f)));
  // Half the cross's extent along each axis; with a radius of 40 it is 15.2, which puts the tips
  // about 21.5 from the centre, well inside the rim.
  const float d = radius * 0.38f;
  shapes::strokeLine(b, {c.x - d, c.y - d}, {c.x + d, c.y + d}, radius * 0.16f, toRgba8(hexColor(0xffffff)));
  shapes::strokeLine(b, {c.x - d, c.y + d}, {c.x + d, c.y - d}, radius * 0.16f, toRgba8(hexColor(0xffffff)));
}

void loadingBackdrop(Batch& b, Rect r) {
  shapes::fillRoundedRect(b, r, 0, toRgba8(hexColor(0x05080a, 0.82f)));
  const float u = std::min(r.w / 1080.0f, r.h / 1920.0f);
  const Vec2 c{r.x + r.w / 2, r.y + r.h * 0.46f};
  shapes::strokeCircle(b, c, 70 * u, 14 * u, toRgba8(hexColor(0xffffff, 0.18f)));
  // The angles are fixed and no time is passed in, so repeated calls draw the same arc.
  shapes::strokeArc(b, c, 70 * u, -kPi / 2, kPi * 0.9f, 14 * u, toRgba8(hexColor(0xffd166)));
}

void consentForm(Surface& s, Rect r) {
  Batch& b = s.batch();
  const float u = std::min(r.w / 1080.0f, r.h / 1920.0f);
  shapes::fillRoundedRect(b, r, 0, toRgba8(hexColor(0x000000, 0.6f)));
  // Centred a little below the middle: on 1080 x 1920 the sheet runs from y = 406 to 1706, with
  // the dimmed screen showing around it.
  const Rect sheet = Rect::around({r.x + r.w / 2, r.y + r.h * 0.55f}, {960 * u, 1300 * u});
  shapes::fillRoundedRect(b, sheet, 40 * u, toRgba8(hexColor(0xffffff)));
}

void inspector(Batch& b, Rect r) {
  shapes::fillRoundedRect(b, r, 0, toRgba8(hexColor(0xeceff1)));
  const float u = std::min(r.w / 1080.0f, r.h / 1920.0f);
  // Takes its width from the rectangle and only its height from u, so it reaches both sides
  // whatever the proportions.
  shapes::fillRoundedRect(b, {r.x, r.y, r.w, 230 * u}, 0, toRgba8(hexColor(0x455a64)));
}

}  // namespace

bool isAdPicture(std::string_view name) { return std::ranges::find(kNames, name) != kNames.end(); }

void drawAdPicture(Surface& surface, std::string_view name, Rect rect, const PictureStyle& style) {
  if (name == "ad-close") {
    closeButton(surface.batch(), rect, style);
  } else if (name == "ad-loading-backdrop") {
    loadingBackdrop(surface.batch(), rect);
  } else if (name == "ad-consent-form") {
    consentForm(surface, rect);
  } else if (name == "ad-inspector") {
    inspector(surface.batch(), rect);
  } else {
    // Takes the remaining names, known or not; testAd itself tells them apart by look and by
    // reward.
    testAd(surface, name, rect, style);
  }
}

void registerAdPictures(Painters& painters) { painters.addPictureFamily(isAdPicture, drawAdPicture); }

}  // namespace boltfall::art
