/*
 * Paints the basic interface pictures as stacked rounded shapes and registers them by name,
 * followed by the picture families that a name test selects. A painter receives a rectangle and a
 * style, and scales many of its lengths by the style's unit, some of them capped by a share of the
 * rectangle's height. Layers go down back to front, so the order of calls inside a painter decides
 * what stays visible.
 */
#include "art/interface/picture_sets.h"

#include <algorithm>
#include <vector>

#include "art/board/emblems.h"
#include "art/interface/ui_icons.h"
#include "art/palette.h"
#include "platform/render/surface.h"

namespace boltfall::art {
namespace {

using shapes::Rect;

void panel(Batch& b, Rect r, const PictureStyle& s) {
  // The corner is a quarter of the height until that reaches 44 units: with u = 1, a panel 100
  // high gets 25, one 400 high gets 44.
  const float u = s.unit, corner = std::min(44 * u, r.h / 4);
  const Rect low{r.x, r.y + 10 * u, r.w, r.h};
  shapes::fillRoundedRect(b, low, corner, toRgba8(s.keep(palette::kUiShadow)), 36 * u);
  const Color face = s.ink(palette::kPanel);
  shapes::fillRoundedRectGradient(b, r, corner, toRgba8(shade(face, 1.02f)), toRgba8(shade(face, 0.94f)), 1.2f);
  const float inset = 10 * u;
  const Rect inner{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
  // A panel no larger than twice the inset in either direction has no room for the inner line.
  if (inner.w > 0 && inner.h > 0)
    shapes::strokePolyline(b, shapes::roundedRectPoints(inner, corner - inset), true, 3 * u,
                           toRgba8(faded(shade(face, 0.86f), 0.8f)), 1);
}

void button(Batch& b, Rect r, const PictureStyle& s) {
  // The side takes 12% of the height, at most 10 units: with u = 1, a button 60 high gets 7.2, one
  // 100 high gets 10.
  const float u = s.unit, depth = std::min(10 * u, r.h * 0.12f), radius = r.h / 2;
  const Color face = s.ink(palette::kButton);
  const Rect low{r.x, r.y + 6 * u, r.w, r.h};
  shapes::fillRoundedRect(b, low, radius, toRgba8(s.keep(palette::kUiShadow)), 18 * u);
  // The button's side shows below its face, so it stands up from the screen.
  shapes::fillRoundedRect(b, r, radius, toRgba8(shade(face, 0.62f)), 1.2f);
  // Shorter than r by depth, which leaves that strip of the darker side uncovered at the bottom.
  const Rect top{r.x, r.y, r.w, r.h - depth};
  shapes::fillRoundedRectGradient(b, top, (r.h - depth) / 2, toRgba8(shade(face, 1.12f)), toRgba8(shade(face, 0.94f)),
                                  1.2f);
  const Rect gloss{r.x + r.h * 0.2f, r.y + (r.h - depth) * 0.1f, r.w - r.h * 0.4f, (r.h - depth) * 0.32f};
  // The gloss is plain white, so face.a is passed on to make it fade with the button.
  if (gloss.w > 0) shapes::fillRoundedRect(b, gloss, gloss.h / 2, toRgba8(faded(Color{1, 1, 1, 0.22f}, face.a)), 1.5f);
}

void bar(Batch& b, Rect r, const PictureStyle& s) {
  const float u = s.unit, radius = r.h / 2;
  shapes::fillRoundedRect(b, r, radius, toRgba8(s.keep(palette::kBarTrack)), 1.2f);
  // A faint light rim, so the empty track shows on dark backgrounds too.
  shapes::strokePolyline(b, shapes::roundedRectPoints(r, radius), true, std::max(1.5f, 2.5f * u),
                         toRgba8(s.keep(hexColor(0xffffff, 0.22f))), 1.2f);
  const float inset = std::min(5 * u, r.h * 0.18f);
  const Rect inner{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
  const float fill = std::clamp(s.fill, 0.0f, 1.0f);
  // An empty bar stops here, with its track and rim already drawn.
  if (fill <= 0 || inner.w <= 0 || inner.h <= 0) return;
  // Grows from the left edge: an inner width of 190 at fill 0.5 gives 95.
  const Rect filled{inner.x, inner.y, inner.w * fill, inner.h};
  const Color c = s.ink(palette::kBarFill);
  shapes::fillRoundedRectGradient(b, filled, inner.h / 2, toRgba8(shade(c, 1.12f)), toRgba8(shade(c, 0.86f)), 1.2f);
  const Rect gloss{filled.x + inner.h * 0.25f, filled.y + inner.h * 0.14f, filled.w - inner.h * 0.5f, inner.h * 0.28f};
  // Skipped while the filled part is no wider than half the inner height.
  if (gloss.w > 0) shapes::fillRoundedRect(b, gloss, gloss.h / 2, toRgba8(faded(Color{1, 1, 1, 0.3f}, c.a)), 1.2f);
}

void star(Batch& b, Rect r, const PictureStyle& s) {
  const Vec2 c = r.center();
  const float radius = std::min(r.w, r.h) / 2;
  const Color gold = s.ink(palette::kGold);
  const Color dark = shade(gold, 0.62f), light = lerp(gold, Color{1, 1, 1, gold.a}, 0.5f);
  // The dark star sits 6% of the radius lower than the gold one, so its rim looks thicker below.
  const std::vector<Vec2> outer = starPoints(c + Vec2{0, radius * 0.06f}, radius);
  shapes::fillFan(b, c + Vec2{0, radius * 0.06f}, outer, toRgba8(dark), toRgba8(dark));
  shapes::strokePolyline(b, outer, true, 1.2f, toRgba8(dark), 1.2f);
  // Moving the fan's centre up and left puts the light spot off-centre.
  shapes::fillFan(b, c + Vec2{-radius * 0.08f, -radius * 0.1f}, starPoints(c, radius * 0.84f), toRgba8(light), toRgba8(gold));
}

void coin(Surface& surface, std::string_view, Rect r, const PictureStyle& s) {
  const Color gold = s.ink(palette::kGold);
  // Colour goes in opaque, with its alpha as a separate argument.
  drawCoinFace(surface, r.center(), std::min(r.w, r.h) / 2, {gold.r, gold.g, gold.b, 1}, gold.a);
}

// The common pictures draw into the batch only.
template <void (*Draw)(Batch&, Rect, const PictureStyle&)>
void inBatch(Surface& surface, std::string_view, Rect r, const PictureStyle& s) {
  // Draw is a template argument, so each instantiation is a plain function that addPicture can
  // take, just like coin.
  Draw(surface.batch(), r, s);
}

void icon(Surface& surface, std::string_view name, Rect r, const PictureStyle& s) {
  drawIcon(surface, name, r.center(), std::min(r.w, r.h), s);
}

}  // namespace

// Gives code outside this file's unnamed namespace the same button that is registered by name.
void drawButtonPicture(Surface& surface, Rect r, const PictureStyle& s) { button(surface.batch(), r, s); }

void registerInterfacePictures(Painters& painters) {
  painters.addPicture("panel", inBatch<panel>);
  painters.addPicture("button", inBatch<button>);
  painters.addPicture("bar", inBatch<bar>);
  painters.addPicture("star", inBatch<star>);
  painters.addPicture("coin", coin);
  // Then the families, asked in this order.
  painters.addPictureFamily(isKnownIcon, icon);
  painters.addPictureFamily(isLevelPicture, drawLevelPicture);
  painters.addPictureFamily(isMenuPicture, drawMenuPicture);
  painters.addPictureFamily(isRewardsPicture, drawRewardsPicture);
}

}  // namespace boltfall::art
