// The level screens' plates and panels: the top bar's pills, the timer's pill with its clock, round
// and square buttons, the power-up tiles with their shade and lock, counters' badges, title
// ribbons, the message toast and board, and the rays behind the win screen's gift.
#include "art/interface/pictures_level.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/board/emblems.h"
#include "art/interface/picture_sets.h"
#include "art/palette.h"
#include "platform/render/surface.h"

namespace boltfall::art {
namespace {

using shapes::Rect;
constexpr float kPi = 3.14159265f;

// Fills in a picture's main colour go through s.ink(), which the caller's colour may replace;
// rims, shadows and small details go through s.keep().
constexpr Color kHudDark = hexColor(0x041417, 0.58f);
constexpr Color kRim = hexColor(0xffffff, 0.16f);
constexpr Color kRoundButton = hexColor(0x3d8fd9);
constexpr Color kTile = hexColor(0x2f9bd6);
constexpr Color kBadge = hexColor(0xe0483c);
constexpr Color kRibbon = hexColor(0xe0564a);
constexpr Color kToast = hexColor(0x0b2a2e, 0.92f);
constexpr Color kBoardEdge = hexColor(0x9a6a3a);
constexpr Color kClockRim = hexColor(0x2f9bd6);
constexpr Color kClockHands = hexColor(0x1f2a30);
constexpr Color kRays = hexColor(0xffd54a, 0.42f);

// Takes the margin off all four sides: 100 by 40 inset by 6 is 88 by 28. A small rectangle can
// come out with a negative size.
Rect inset(Rect r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

void rim(Batch& b, Rect r, float radius, float width, Color c) {
  // Skips rectangles that an inset has used up.
  if (r.w > 0 && r.h > 0) shapes::strokePolyline(b, shapes::roundedRectPoints(r, radius), true, width, toRgba8(c), 1);
}

// A translucent dark pill of the top bar: it lifts counters off the board without hiding it.
void hudPlate(Batch& b, Rect r, float radius, const PictureStyle& s) {
  shapes::fillRoundedRect(b, r, radius, toRgba8(s.ink(kHudDark)), 1.5f);
  // The radius shrinks by as much as the inset, which keeps the rim parallel to the plate's edge
  // round the corners.
  rim(b, inset(r, 1.5f * s.unit), radius - 1.5f * s.unit, std::max(1.0f, 2.5f * s.unit), s.keep(kRim));
}

void timerPill(Surface& surface, Rect r, const PictureStyle& s) {
  Batch& b = surface.batch();
  const float u = s.unit, radius = r.h / 2;
  // Back to front: a soft shadow 6 units lower, the sand-coloured edge, then the face 4 units
  // further in, so the edge shows as an even border.
  shapes::fillRoundedRect(b, {r.x, r.y + 6 * u, r.w, r.h}, radius, toRgba8(s.keep(palette::kUiShadow)), 14 * u);
  shapes::fillRoundedRect(b, r, radius, toRgba8(s.keep(hexColor(0xc9b89a))), 1.2f);
  const Color face = s.ink(palette::kPanel);
  shapes::fillRoundedRectGradient(b, inset(r, 4 * u), radius - 4 * u, toRgba8(shade(face, 1.02f)),
                                  toRgba8(shade(face, 0.9f)), 1.2f);
  // The clock sits at the left end; the countdown's digits take the rest.
  const Vec2 c{r.x + r.h * 0.52f, r.y + r.h / 2};
  // On a pill 100 high the clock spans 19 to 85 from the left end.
  const float cr = r.h * 0.33f;
  shapes::fillCircle(b, c, cr, toRgba8(s.keep(kClockRim)), 1.2f);
  // The white dial leaves the outer 24 percent of the radius as the blue rim.
  shapes::fillCircle(b, c, cr * 0.76f, toRgba8(s.keep(hexColor(0xffffff))), 1.2f);
  const Rgba8 hands = toRgba8(s.keep(kClockHands));
  shapes::strokeLine(b, c, c + Vec2{0, -cr * 0.55f}, cr * 0.16f, hands, 1.2f);
  shapes::strokeLine(b, c, c + Vec2{cr * 0.42f, cr * 0.12f}, cr * 0.16f, hands, 1.2f);
  // The stopwatch's button: its bar lies 1.11 to 1.33 clock radii above the centre, clear of the
  // rim. The upper figure is about 0.44 of the pill's height, so it still fits inside.
  shapes::strokeLine(b, c + Vec2{-cr * 0.3f, -cr * 1.22f}, c + Vec2{cr * 0.3f, -cr * 1.22f}, cr * 0.22f,
                     toRgba8(s.keep(kClockRim)), 1.2f);
}

// A glossy button standing up from the screen: its side shows below the face.
void roundButton(Batch& b, Rect r, const PictureStyle& s) {
  // The side's depth follows the size up to 9 units: at one pixel per unit, a radius of 50 gives 7
  // and a radius of 100 gives 9.
  const float u = s.unit, radius = std::min(r.w, r.h) / 2, depth = std::min(9 * u, radius * 0.14f);
  const Vec2 c = r.center();
  const Color face = s.ink(kRoundButton);
  shapes::fillCircle(b, c + Vec2{0, 7 * u}, radius, toRgba8(s.keep(palette::kUiShadow)), 16 * u);
  shapes::fillCircle(b, c, radius, toRgba8(shade(face, 0.6f)), 1.2f);
  // The face is both raised and shrunk by half the depth, so it touches the darker disc at the top
  // and leaves a crescent of the full depth at the bottom.
  const Vec2 top = c - Vec2{0, depth / 2};
  const float tr = radius - depth / 2;
  level_pictures::fillDiscGradient(b, top, tr, toRgba8(shade(face, 1.15f)), toRgba8(shade(face, 0.9f)));
  const Rect gloss{top.x - tr * 0.55f, top.y - tr * 0.78f, tr * 1.1f, tr * 0.5f};
  // White laid over the face takes the face's alpha, or the gloss would stay behind when the
  // button fades.
  shapes::fillRoundedRect(b, gloss, gloss.h / 2, toRgba8(faded(Color{1, 1, 1, 0.24f}, face.a)), 1.5f);
}

// The power-up tile: a rounded square plate in the same style.
void tile(Batch& b, Rect r, const PictureStyle& s) {
  // tileShade() repeats this corner factor of 0.28 so that it covers the tile exactly; change both
  // together.
  const float u = s.unit, corner = std::min(r.w, r.h) * 0.28f, depth = std::min(12 * u, r.h * 0.08f);
  const Color face = s.ink(kTile);
  shapes::fillRoundedRect(b, {r.x, r.y + 8 * u, r.w, r.h}, corner, toRgba8(s.keep(palette::kUiShadow)), 18 * u);
  shapes::fillRoundedRect(b, r, corner, toRgba8(shade(face, 0.58f)), 1.2f);
  // The face stops short of the bottom by the depth, and the darker plate beneath shows there as
  // the tile's side.
  const Rect top{r.x, r.y, r.w, r.h - depth};
  shapes::fillRoundedRectGradient(b, top, corner, toRgba8(shade(face, 1.18f)), toRgba8(shade(face, 0.9f)), 1.2f);
  rim(b, inset(top, 5 * u), corner - 5 * u, std::max(1.0f, 3 * u), faded(Color{1, 1, 1, 0.25f}, face.a));
  const Rect gloss{top.x + top.w * 0.16f, top.y + top.h * 0.08f, top.w * 0.68f, top.h * 0.22f};
  shapes::fillRoundedRect(b, gloss, gloss.h / 2, toRgba8(faded(Color{1, 1, 1, 0.2f}, face.a)), 1.5f);
}

// Covers a tile that cannot be used yet.
void tileShade(Batch& b, Rect r, const PictureStyle& s) {
  const float corner = std::min(r.w, r.h) * 0.28f;
  // The shade is this picture's main colour, so a caller's colour replaces the dark veil itself.
  shapes::fillRoundedRect(b, r, corner, toRgba8(s.ink(hexColor(0x0a1416, 0.62f))), 1.2f);
}

void lockOverlay(Surface& surface, Rect r, const PictureStyle& s) {
  // The shade goes first, so it dims the tile and not the padlock.
  tileShade(surface.batch(), r, s);
  const float k = std::min(r.w, r.h) * 0.62f;
  // The padlock's plane has y up and the screen has y down, hence the negative y axis. On a tile
  // of 100 pixels k is 62, which makes the lock's body about 33 wide.
  drawPadlock(surface, Affine2{r.center() + Vec2{0, k * 0.06f}, {k, 0}, {0, -k}}, s.keep(palette::kLockBody), 1);
}

void badge(Batch& b, Rect r, const PictureStyle& s) {
  const Vec2 c = r.center();
  const float radius = std::min(r.w, r.h) / 2;
  shapes::fillCircle(b, c + Vec2{0, 3 * s.unit}, radius, toRgba8(s.keep(palette::kUiShadow)), 6 * s.unit);
  // The white disc shows as a ring round the coloured one, which covers 0.84 of the radius.
  shapes::fillCircle(b, c, radius, toRgba8(s.keep(hexColor(0xffffff))), 1.2f);
  const Color face = s.ink(kBadge);
  level_pictures::fillDiscGradient(b, c, radius * 0.84f, toRgba8(shade(face, 1.1f)), toRgba8(shade(face, 0.85f)));
}

// A title ribbon: a band across the top of a panel with folded tails behind its ends.
void ribbon(Batch& b, Rect r, const PictureStyle& s) {
  const Color face = s.ink(kRibbon), tail = shade(face, 0.72f), fold = shade(face, 0.45f);
  // Positions are fractions of the ribbon's rectangle, so the whole shape stretches with it.
  auto at = [&r](float x, float y) { return Vec2{r.x + r.w * x, r.y + r.h * y}; };
  const Rgba8 tailC = toRgba8(tail);
  for (int side = 0; side < 2; ++side) {
    // The right tail is the left one mirrored: x 0.07 becomes 0.93.
    auto m = [&](float x, float y) { return side == 0 ? at(x, y) : at(1 - x, y); };
    // A tail with its notch is not convex, so it is filled as two convex halves that meet at
    // height 0.63, where the notch reaches in to 0.07.
    const std::array<Vec2, 4> upper = {m(0, 0.3f), m(0.19f, 0.3f), m(0.19f, 0.63f), m(0.07f, 0.63f)};
    const std::array<Vec2, 4> lower = {m(0.07f, 0.63f), m(0.19f, 0.63f), m(0.19f, 0.96f), m(0, 0.96f)};
    shapes::fillConvex(b, upper, tailC, 1.2f);
    shapes::fillConvex(b, lower, tailC, 1.2f);
    // The fold hangs from the band's lower edge (0.1 + 0.68 = 0.78) and starts at the band's end,
    // x 0.1, so it looks like cloth turning behind it.
    const std::array<Vec2, 3> crease = {m(0.1f, 0.78f), m(0.19f, 0.78f), m(0.19f, 0.96f)};
    shapes::fillConvex(b, crease, toRgba8(fold), 1.2f);
  }
  // Drawn after the tails, whose inner ends at 0.19 lie under the band's start at 0.1, so no gap
  // opens between them.
  const Rect band{r.x + r.w * 0.1f, r.y + r.h * 0.1f, r.w * 0.8f, r.h * 0.68f};
  shapes::fillRoundedRect(b, {band.x, band.y + 8 * s.unit, band.w, band.h}, 12 * s.unit,
                          toRgba8(s.keep(palette::kUiShadow)), 14 * s.unit);
  shapes::fillRoundedRectGradient(b, band, 12 * s.unit, toRgba8(shade(face, 1.12f)), toRgba8(shade(face, 0.88f)), 1.2f);
  const Rect shine{band.x + band.w * 0.04f, band.y + band.h * 0.1f, band.w * 0.92f, band.h * 0.18f};
  shapes::fillRoundedRect(b, shine, shine.h / 2, toRgba8(faded(Color{1, 1, 1, 0.18f}, face.a)), 1.5f);
  rim(b, inset(band, 6 * s.unit), 8 * s.unit, std::max(1.0f, 2.5f * s.unit), faded(Color{1, 1, 1, 0.35f}, face.a));
}

void toast(Batch& b, Rect r, const PictureStyle& s) {
  // A low toast becomes a pill: half the height caps the corner, for example 25 instead of 36
  // units at a height of 50.
  const float u = s.unit, radius = std::min(36 * u, r.h / 2);
  shapes::fillRoundedRect(b, {r.x, r.y + 8 * u, r.w, r.h}, radius, toRgba8(s.keep(palette::kUiShadow)), 24 * u);
  shapes::fillRoundedRect(b, r, radius, toRgba8(s.ink(kToast)), 1.2f);
  rim(b, inset(r, 6 * u), radius - 6 * u, std::max(1.0f, 3 * u), s.keep(hexColor(0x8fdcff, 0.45f)));
}

// A speech bubble above the power-up bar, its tail pointing down at the first tile.
void messageBoard(Batch& b, Rect r, const PictureStyle& s) {
  const float u = s.unit, radius = std::min(34 * u, r.h / 3), tailW = r.h * 0.32f;
  // The body takes the upper 80 percent of the height and the tail the rest.
  const Rect body{r.x, r.y, r.w, r.h * 0.8f};
  const float tx = r.x + r.w * 0.24f;
  const Color edge = s.keep(kBoardEdge), face = s.ink(palette::kPanel);
  shapes::fillRoundedRect(b, {body.x, body.y + 8 * u, body.w, body.h}, radius, toRgba8(s.keep(palette::kUiShadow)),
                          22 * u);
  const float e = 5 * u;
  // The outer tail is one edge width wider on each side and starts two edge widths inside the
  // body, so the two fills join without a seam. Its tip lands one edge width below the rectangle.
  const std::array<Vec2, 3> tailOut = {Vec2{tx - tailW / 2 - e, body.y + body.h - 2 * e},
                                       Vec2{tx + tailW / 2 + e, body.y + body.h - 2 * e}, Vec2{tx, r.y + r.h + e}};
  shapes::fillConvex(b, tailOut, toRgba8(edge), 1.2f);
  shapes::fillRoundedRect(b, body, radius, toRgba8(edge), 1.2f);
  const Rect in = inset(body, e);
  shapes::fillRoundedRectGradient(b, in, radius - e, toRgba8(shade(face, 1.02f)), toRgba8(shade(face, 0.93f)), 1.2f);
  // The inner tail starts above the face's lower border and covers the edge colour there, opening
  // the bubble into its tail. Its shade of 0.93 matches the bottom of the face's gradient.
  const std::array<Vec2, 3> tailIn = {Vec2{tx - tailW / 2, in.y + in.h - e}, Vec2{tx + tailW / 2, in.y + in.h - e},
                                      Vec2{tx, r.y + r.h - e}};
  shapes::fillConvex(b, tailIn, toRgba8(shade(face, 0.93f)), 1.2f);
}

// Rays round the gift on the win screen.
void shine(Batch& b, Rect r, const PictureStyle& s) {
  const Vec2 c = r.center();
  const float radius = std::min(r.w, r.h) / 2;
  const Color ray = s.ink(kRays);
  constexpr int kRaysCount = 14;
  for (int i = 0; i < kRaysCount; ++i) {
    // Each ray fills 45 percent of its share of the circle: with 14 rays that is about 11.6 of
    // 25.7 degrees, and the rest stays clear.
    const float a = static_cast<float>(i) * 2 * kPi / kRaysCount, half = kPi / kRaysCount * 0.45f;
    const std::array<Vec2, 3> t = {c, c + Vec2{std::cos(a - half), std::sin(a - half)} * radius,
                                   c + Vec2{std::cos(a + half), std::sin(a + half)} * radius};
    // Full colour at the centre and none at the two outer corners, so the rays die out before the
    // edge.
    shapes::fillConvexShaded(b, t, std::array<Rgba8, 3>{toRgba8(ray), toRgba8(faded(ray, 0)), toRgba8(faded(ray, 0))},
                             1.2f);
  }
  // A soft glow covers the middle, where the points of the rays meet.
  shapes::fillCircle(b, c, radius * 0.55f, toRgba8(faded(ray, 0.5f)), radius * 0.4f);
}

// Keep in step with the branches of drawLevelPicture(): a name listed here without a branch there
// would be handed on to the glyphs.
constexpr std::array<std::string_view, 12> kPlates = {"hud-pill", "hud-tray",      "timer-pill",   "round-button",
                                                      "booster",  "booster-shade", "lock-overlay", "badge",
                                                      "ribbon",   "toast",         "msg-board",    "shine"};

}  // namespace

void level_pictures::fillDiscGradient(Batch& b, Vec2 c, float radius, Rgba8 top, Rgba8 bottom) {
  // Only the rim's points carry colours, each mixed by its height; the shaded fill blends them
  // across the disc.
  const std::vector<Vec2> rim = shapes::circlePoints(c, radius, shapes::segmentsFor(radius));
  std::vector<Rgba8> colours;
  colours.reserve(rim.size());
  auto mix = [](std::uint8_t a, std::uint8_t z, float t) {
    // Worked in floats and rounded, so a channel can fall as well as rise: from 200 to 100 at t =
    // 0.25 gives 175.
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(z) - a) * t));
  };
  for (Vec2 p : rim) {
    // Runs from 0 at the disc's top to 1 at its bottom. The floor of 1 keeps a tiny or zero radius
    // from dividing by zero.
    const float t = std::clamp((p.y - (c.y - radius)) / std::max(1.0f, 2 * radius), 0.0f, 1.0f);
    colours.push_back({mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t), mix(top.a, bottom.a, t)});
  }
  shapes::fillConvexShaded(b, rim, colours, 1.2f);
}

bool isLevelPicture(std::string_view name) {
  // Three sources make up the set: the plates above, the glyphs, and gift names, which count when
  // their number is above zero.
  return std::ranges::find(kPlates, name) != kPlates.end() || level_pictures::isGlyph(name) ||
         level_pictures::giftNumber(name) > 0;
}

void drawLevelPicture(Surface& surface, std::string_view name, shapes::Rect r, const PictureStyle& s) {
  Batch& b = surface.batch();
  // Expects a name that isLevelPicture() accepts, because whatever matches no plate and no gift
  // falls through to drawGlyph(). The pill's ends are full half circles, while the tray's corners
  // stop growing at 64 units.
  if (name == "hud-pill") hudPlate(b, r, r.h / 2, s);
  else if (name == "hud-tray") hudPlate(b, r, std::min(r.h / 2, 64 * s.unit), s);
  else if (name == "timer-pill") timerPill(surface, r, s);
  else if (name == "round-button") roundButton(b, r, s);
  else if (name == "booster") tile(b, r, s);
  else if (name == "booster-shade") tileShade(b, r, s);
  else if (name == "lock-overlay") lockOverlay(surface, r, s);
  else if (name == "badge") badge(b, r, s);
  else if (name == "ribbon") ribbon(b, r, s);
  else if (name == "toast") toast(b, r, s);
  else if (name == "msg-board") messageBoard(b, r, s);
  else if (name == "shine") shine(b, r, s);
  else if (int gift = level_pictures::giftNumber(name); gift > 0) level_pictures::drawGift(surface, gift, r, s);
  else level_pictures::drawGlyph(surface, name, r, s);
}

}  // namespace boltfall::art
