// The rewards' pictures: the daily calendar (day tiles, the seventh day's chest, the claimed
// tick, the open day's glow, the title ribbon, the message toast, the close and video badges)
// and the progress displays (boss faces "boss-1".."boss-14", run shields "run-0".."run-13").
#include <algorithm>
#include <array>
#include <charconv>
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
// Face colours go through ink() and most trim, shadows and highlights through keep() when drawn,
// so these are starting colours rather than the final ones on screen.
constexpr Color kTileBand = hexColor(0x2a9d8f);
constexpr Color kLastBand = hexColor(0x7b4bc4);
constexpr Color kTickGreen = hexColor(0x43b649);
constexpr Color kRibbonRed = hexColor(0xd94a3d);
constexpr Color kToast = hexColor(0x10252a, 0.9f);
constexpr Color kBacking = hexColor(0x0d3a40, 0.78f);
constexpr Color kWood = hexColor(0x8b5a2b);
constexpr Color kIvory = hexColor(0xf4ead2);
constexpr Color kInk = hexColor(0x2a1b12);

// Adding a picture takes two edits: its name here, which makes isRewardsPicture accept it, and a
// branch in drawRewardsPicture, which draws it. The size is written out, so raising it without
// adding a name would leave an empty string_view that matches an empty name.
constexpr std::array<std::string_view, 9> kNames = {"reward-day",    "reward-day-last", "reward-glow",
                                                    "reward-tick",   "reward-coins",    "reward-chest",
                                                    "reward-ribbon", "reward-toast",    "reward-backing"};
// These two stand apart because both go to badge(), which tells them apart by name.
constexpr std::array<std::string_view, 2> kBadges = {"reward-close", "reward-video"};

// Boss faces and run shields, one colour each, by number.
constexpr std::array<Color, 14> kBossColours = {
    hexColor(0x6abf4b), hexColor(0xe07a2f), hexColor(0x8e5bd6), hexColor(0x3b8fd9), hexColor(0xd94a6a),
    hexColor(0x2fb3a3), hexColor(0xb5a22c), hexColor(0x9c4221), hexColor(0x4d5bd1), hexColor(0xc23b9a),
    hexColor(0x57a845), hexColor(0x2f7f9c), hexColor(0xa83232), hexColor(0x333b4a)};
// Indexed by the run number itself, since runs start at 0; the boss table above is indexed by
// number minus one.
constexpr std::array<Color, 14> kRunColours = {
    hexColor(0x8c8c8c), hexColor(0xb87333), hexColor(0xa9b4bc), hexColor(0xe2b33c), hexColor(0x3fae6a),
    hexColor(0x3b8fd9), hexColor(0x8e5bd6), hexColor(0xd94a6a), hexColor(0x2fb3a3), hexColor(0xe07a2f),
    hexColor(0x4d5bd1), hexColor(0xc23b9a), hexColor(0x9c2a2a), hexColor(0x1f2a44)};

// The number after `prefix` in `name` ("boss-3" -> 3), or -1.
int numbered(std::string_view name, std::string_view prefix, int last) {
  // The whole rest of the name must be a number from 0 to `last`. "boss-" has no digits, "boss-3x"
  // leaves text behind, "boss--3" parses as -3 and "boss-15" is past 14, so each gives -1.
  // "boss-0" gives 0, which callers counting from 1 must turn away themselves.
  if (!name.starts_with(prefix)) return -1;
  const std::string_view digits = name.substr(prefix.size());
  int n = -1;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc{} || end != digits.data() + digits.size() || n < 0 || n > last) return -1;
  return n;
}

// Returns the outline as points in order, starting at the right-hand end, without repeating the
// first one. With 40 segments they are 9 degrees apart, and the shape is convex, as fillConvex
// needs.
std::vector<Vec2> ellipse(Vec2 c, float rx, float ry, int segments = 40) {
  std::vector<Vec2> p;
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    p.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
  return p;
}

// Call this before drawing the shape itself, or the shadow lands on top of it. It is the same
// rectangle moved down by `lift` units, with 24 units in the last argument where solid shapes pass
// about 1.2, which gives the wide soft edge.
void dropShadow(Batch& b, Rect r, float radius, const PictureStyle& s, float lift = 8) {
  const float u = s.unit;
  shapes::fillRoundedRect(b, {r.x, r.y + lift * u, r.w, r.h}, radius, toRgba8(s.keep(palette::kUiShadow)), 24 * u);
}

// A day of the calendar: a gold rim, a cream face and a coloured band across the top where the
// day's name sits.
void dayTile(Batch& b, Rect r, const PictureStyle& s, Color band, bool sparkles) {
  // The corner radius stops growing at 30 units and shrinks on low tiles: at unit 1, a height of
  // 200 gives 30 and a height of 100 gives 20.
  const float u = s.unit, radius = std::min(30 * u, r.h / 5);
  dropShadow(b, r, radius, s);
  shapes::fillRoundedRectGradient(b, r, radius, toRgba8(s.keep(palette::kGoldLight)), toRgba8(s.keep(palette::kGoldDark)),
                                  1.2f);
  const float rim = 7 * u;
  // The gold stays visible as a rim because the face is inset 7 units on every side. Its corner
  // radius drops by the same 7, so inner and outer corners share a centre.
  const Rect face{r.x + rim, r.y + rim, r.w - 2 * rim, r.h - 2 * rim};
  // A tile 14 units or less in width or height has no room for a face and stays a plain gold plate
  // with its shadow.
  if (face.w <= 0 || face.h <= 0) return;
  const Color cream = s.ink(palette::kPanel);
  shapes::fillRoundedRectGradient(b, face, radius - rim, toRgba8(shade(cream, 1.02f)), toRgba8(shade(cream, 0.9f)), 1.2f);
  // At unit 1 a face 300 high gets a band of 72, while one 400 high would get 96 and is held at
  // 80.
  const float bandH = std::min(face.h * 0.24f, 80 * u);
  const Color top = s.keep(band);
  shapes::fillRoundedRectGradient(b, {face.x, face.y, face.w, bandH}, radius - rim, toRgba8(shade(top, 1.1f)),
                                  toRgba8(shade(top, 0.92f)), 1.2f);
  // Square off the band's lower corners.
  const float half = std::min(bandH / 2, radius);
  // The band's rounded rectangle also rounds its bottom corners, which would show cream there.
  // This strip fills them in, using the gradient's end shade so that no seam shows. It reaches no
  // higher than the middle of the band, which keeps the top corners round.
  const std::vector<Vec2> lower{{face.x, face.y + bandH - half},
                                {face.x + face.w, face.y + bandH - half},
                                {face.x + face.w, face.y + bandH},
                                {face.x, face.y + bandH}};
  shapes::fillConvex(b, lower, toRgba8(shade(top, 0.92f)), 0.8f);
  // Covers the join between band and face, and stops 2 units short of each side to stay off the
  // rim.
  shapes::strokeLine(b, {face.x + 2 * u, face.y + bandH}, {face.x + face.w - 2 * u, face.y + bandH}, 3 * u,
                     toRgba8(s.keep(hexColor(0x000000, 0.18f))), 1.2f);
  if (!sparkles) return;
  const Rgba8 spark = toRgba8(s.keep(hexColor(0xffffff, 0.85f)));
  // Positions are fractions of the face. The highest is 0.4 down and the band takes at most 0.24,
  // so the stars' centres lie below the band.
  for (Vec2 at : {Vec2{0.1f, 0.4f}, Vec2{0.9f, 0.45f}, Vec2{0.14f, 0.85f}, Vec2{0.86f, 0.82f}}) {
    const Vec2 c{face.x + face.w * at.x, face.y + face.h * at.y};
    shapes::fillFan(b, c, starPoints(c, 14 * u, 0.3f), spark, spark);
  }
}

// Three faint layers, inset 12, 22 and 32 units, add up so that the glow is strongest in the
// middle and fades outwards.
void glow(Batch& b, Rect r, const PictureStyle& s) {
  const float u = s.unit;
  const Color gold = s.ink(hexColor(0xffd54a));
  for (int i = 0; i < 3; ++i) {
    const float in = static_cast<float>(i) * 10 * u + 12 * u;
    const Rect g{r.x + in, r.y + in, r.w - 2 * in, r.h - 2 * in};
    // Later layers are smaller still, so the first one without area ends the loop. At unit 1 a
    // rectangle 50 wide gets layers 26 and 6 wide, and the third would be negative.
    if (g.w <= 0 || g.h <= 0) break;
    shapes::fillRoundedRect(b, g, 40 * u, toRgba8(faded(gold, 0.3f)), 26 * u);
  }
}

void tick(Batch& b, Rect r, const PictureStyle& s) {
  const Vec2 c = r.center();
  // The 0.92 leaves room for the shadow: moved down by 0.08 of the radius, its disc reaches about
  // 0.994 of the half side, before softening.
  const float radius = std::min(r.w, r.h) / 2 * 0.92f;
  shapes::fillCircle(b, c + Vec2{0, radius * 0.08f}, radius, toRgba8(s.keep(palette::kUiShadow)), radius * 0.2f);
  const Color green = s.ink(kTickGreen);
  // The full-size dark disc shows only as a ring, because the brighter one over it has 0.86 of its
  // radius.
  shapes::fillCircle(b, c, radius, toRgba8(shade(green, 0.7f)), 1.2f);
  shapes::fillCircle(b, c, radius * 0.86f, toRgba8(green), 1.2f);
  // Points are fractions of the radius, so the mark scales with the disc. `false` leaves the line
  // open; closing it would join the two ends and make a triangle.
  const std::vector<Vec2> check{c + Vec2{-0.42f, 0.02f} * radius, c + Vec2{-0.12f, 0.32f} * radius,
                                c + Vec2{0.45f, -0.3f} * radius};
  shapes::strokePolyline(b, check, false, radius * 0.24f, toRgba8(s.keep(hexColor(0xffffff))), 1.2f);
}

void coin(Surface& surface, Vec2 c, float radius, const PictureStyle& s) {
  const Color gold = s.ink(palette::kGold);
  // The colour goes in opaque and its alpha travels as a separate argument, so the opacity is not
  // applied twice.
  drawCoinFace(surface, c, radius, {gold.r, gold.g, gold.b, 1}, gold.a);
}

void coins(Surface& surface, Rect r, const PictureStyle& s) {
  // The pile is 2.4 radii tall, from 1.1 above the centre to 1.3 below it. A 320 by 240 rectangle
  // gives a radius of 100 from both limits.
  const float radius = std::min(r.w / 3.2f, r.h / 2.4f);
  const Vec2 c = r.center();
  coin(surface, c + Vec2{-radius * 0.8f, -radius * 0.25f}, radius * 0.85f, s);
  coin(surface, c + Vec2{radius * 0.8f, -radius * 0.25f}, radius * 0.85f, s);
  // Drawn last so that the larger coin overlaps the two at the back, which have 0.85 of its
  // radius.
  coin(surface, c + Vec2{0, radius * 0.3f}, radius, s);
}

// Built from back to front: lid, coins, body, gold fittings, lock, sparkles. The coins look as if
// they sit inside only because the body is painted over their lower parts, so this order has to
// stay.
void chest(Surface& surface, Rect r, const PictureStyle& s) {
  Batch& b = surface.batch();
  const float u = s.unit;
  // Fits the largest 1.35 to 1 box into the rectangle: 270 by 100 gives a width of 135 and a
  // height of 100. Everything below is a fraction of this box, so the chest never stretches.
  const float w = std::min(r.w, r.h * 1.35f), h = w / 1.35f;
  const Rect box{r.center().x - w / 2, r.center().y - h / 2 + h * 0.05f, w, h};
  const Color wood = s.ink(kWood);
  // The body fills the lower 0.58 of the box, starting where the coins are to be cut off.
  const Rect body{box.x, box.y + h * 0.42f, w, h * 0.58f};
  // The open lid leans back above the body; the coins heap up in front of it.
  const std::vector<Vec2> lid{{box.x + w * 0.04f, box.y + h * 0.44f},
                              {box.x + w * 0.1f, box.y + h * 0.08f},
                              {box.x + w * 0.9f, box.y + h * 0.08f},
                              {box.x + w * 0.96f, box.y + h * 0.44f}};
  shapes::fillConvex(b, lid, toRgba8(shade(wood, 0.55f)), 1.2f);
  // A coin's radius is about 0.18 of the box height. Centres at 0.3 and 0.4 therefore reach down
  // to about 0.48 and 0.58, past the body's top edge at 0.42, and no coin shows a gap beneath it.
  const float cr = w * 0.13f;
  for (Vec2 at : {Vec2{-0.3f, 0.4f}, Vec2{0.3f, 0.4f}, Vec2{-0.12f, 0.3f}, Vec2{0.14f, 0.3f}, Vec2{0, 0.4f}})
    coin(surface, {box.center().x + at.x * w, box.y + h * at.y}, cr, s);
  shapes::fillRoundedRect(b, {body.x, body.y + 8 * u, body.w, body.h}, 10 * u, toRgba8(s.keep(palette::kUiShadow)), 18 * u);
  shapes::fillRoundedRectGradient(b, body, 10 * u, toRgba8(shade(wood, 1.05f)), toRgba8(shade(wood, 0.75f)), 1.2f);
  const Rgba8 band = toRgba8(s.keep(palette::kGold)), bandDark = toRgba8(s.keep(palette::kGoldDark));
  // The lid's lower edge, at 0.44 of the height, disappears under the gold strip drawn next, which
  // runs from 0.42 to 0.5.
  shapes::strokePolyline(b, lid, true, 6 * u, bandDark, 1.2f);
  shapes::fillConvex(b, std::vector<Vec2>{{body.x, body.y}, {body.x + w, body.y}, {body.x + w, body.y + h * 0.08f},
                                          {body.x, body.y + h * 0.08f}},
                     band, 1);
  // The straps are centred at 0.14 and 0.86 of the width, the same distance from either side, and
  // each is a tenth of the width across.
  for (float x : {0.14f, 0.86f}) {
    const float cx = body.x + w * x;
    shapes::fillConvex(b, std::vector<Vec2>{{cx - w * 0.05f, body.y}, {cx + w * 0.05f, body.y},
                                            {cx + w * 0.05f, body.y + body.h}, {cx - w * 0.05f, body.y + body.h}},
                       band, 1);
  }
  const Vec2 lock{body.center().x, body.y + body.h * 0.42f};
  // The dark plate is larger than the gold one by 0.04 of the width, leaving a rim of 0.02 all
  // round.
  shapes::fillRoundedRect(b, Rect::around(lock, {w * 0.16f, w * 0.18f}), 6 * u, bandDark, 1.2f);
  shapes::fillRoundedRect(b, Rect::around(lock, {w * 0.12f, w * 0.14f}), 5 * u, band, 1.2f);
  shapes::fillCircle(b, lock + Vec2{0, -w * 0.015f}, w * 0.022f, toRgba8(s.keep(kInk)), 1);
  const Rgba8 spark = toRgba8(s.keep(hexColor(0xffffff, 0.9f)));
  for (Vec2 at : {Vec2{0.1f, 0.05f}, Vec2{0.92f, 0.18f}}) {
    const Vec2 c{box.x + w * at.x, box.y + h * at.y};
    shapes::fillFan(b, c, starPoints(c, w * 0.07f, 0.3f), spark, spark);
  }
}

void ribbon(Batch& b, Rect r, const PictureStyle& s) {
  const float u = s.unit;
  const Color red = s.ink(kRibbonRed);
  const Rgba8 dark = toRgba8(shade(red, 0.62f)), tail = toRgba8(shade(red, 0.82f));
  // Tails, then their folds, then the band over them.
  for (int side : {-1, 1}) {
    // Both tails use the same code with mirrored x positions. Each inner end, at 0.17 or 0.83,
    // lies under the band, which spans 0.1 to 0.9, so the tails seem to come from behind it.
    const float outer = side < 0 ? r.x : r.x + r.w, inner = side < 0 ? r.x + r.w * 0.17f : r.x + r.w * 0.83f;
    const float notch = side < 0 ? r.x + r.w * 0.05f : r.x + r.w * 0.95f;
    const float top = r.y + r.h * 0.3f, bottom = r.y + r.h * 0.98f;
    // A tail with a notch cut into its end is not convex, so it is built from two convex quads,
    // one reaching the lower outer corner and the other the upper. They meet at the notch point
    // and share the inner edge.
    shapes::fillConvex(b, std::vector<Vec2>{{inner, top}, {inner, bottom}, {outer, bottom}, {notch, (top + bottom) / 2}},
                       tail, 1.2f);
    shapes::fillConvex(b, std::vector<Vec2>{{outer, top}, {inner, top}, {inner, bottom}, {notch, (top + bottom) / 2}},
                       tail, 1.2f);
    const float fold = side < 0 ? r.x + r.w * 0.12f : r.x + r.w * 0.88f;
    // The fold is a dark triangle starting at 0.78 of the height, exactly the band's bottom edge
    // (0.04 + 0.74). Changing the band's height means moving this too.
    shapes::fillConvex(b, std::vector<Vec2>{{fold, r.y + r.h * 0.78f}, {inner, r.y + r.h * 0.78f}, {inner, bottom}},
                       dark, 1.2f);
  }
  const Rect band{r.x + r.w * 0.1f, r.y + r.h * 0.04f, r.w * 0.8f, r.h * 0.74f};
  shapes::fillRoundedRect(b, {band.x, band.y + 6 * u, band.w, band.h}, band.h * 0.18f,
                          toRgba8(s.keep(palette::kUiShadow)), 14 * u);
  shapes::fillRoundedRectGradient(b, band, band.h * 0.18f, toRgba8(shade(red, 1.12f)), toRgba8(shade(red, 0.88f)), 1.2f);
  const float in = 9 * u;
  // The inner line is inset 9 units and its corner radius is reduced by the same 9, which keeps it
  // parallel to the band's edge around the corners.
  shapes::strokePolyline(b, shapes::roundedRectPoints({band.x + in, band.y + in, band.w - 2 * in, band.h - 2 * in},
                                                      band.h * 0.18f - in),
                         true, 3 * u, toRgba8(s.keep(hexColor(0xffffff, 0.35f))), 1.2f);
}

void plate(Batch& b, Rect r, const PictureStyle& s, Color natural, bool goldEdge) {
  // Low plates get corners of 0.3 of their height and taller ones stop at 40 units: at unit 1,
  // heights of 100 and 200 give 30 and 40.
  const float u = s.unit, radius = std::min(r.h * 0.3f, 40 * u);
  dropShadow(b, r, radius, s, 6);
  shapes::fillRoundedRect(b, r, radius, toRgba8(s.ink(natural)), 1.2f);
  if (goldEdge)
    shapes::strokePolyline(b, shapes::roundedRectPoints(r, radius), true, 4 * u, toRgba8(s.keep(palette::kGold)), 1.2f);
}

void badge(Batch& b, std::string_view name, Rect r, const PictureStyle& s) {
  const Vec2 c = r.center();
  const float radius = std::min(r.w, r.h) / 2 * 0.9f;
  // Any name other than "reward-close" gets the white face and the play triangle, so the caller
  // must pass only names from kBadges.
  const bool close = name == "reward-close";
  const Color face = s.ink(close ? palette::kOffSlash : hexColor(0xffffff));
  shapes::fillCircle(b, c + Vec2{0, radius * 0.1f}, radius, toRgba8(s.keep(palette::kUiShadow)), radius * 0.25f);
  shapes::fillCircle(b, c, radius, toRgba8(shade(face, 0.72f)), 1.2f);
  shapes::fillCircle(b, c, radius * 0.84f, toRgba8(face), 1.2f);
  if (close) {
    const Rgba8 white = toRgba8(s.keep(hexColor(0xffffff)));
    const float k = radius * 0.36f;
    shapes::strokeLine(b, c + Vec2{-k, -k}, c + Vec2{k, k}, radius * 0.2f, white, 1.2f);
    shapes::strokeLine(b, c + Vec2{-k, k}, c + Vec2{k, -k}, radius * 0.2f, white, 1.2f);
  } else {
    const Rgba8 play = toRgba8(s.keep(hexColor(0xe8892a)));
    // The triangle reaches further right than left so that its centre of mass, at -0.04 of the
    // radius, falls almost on the middle of the disc.
    shapes::fillConvex(b, std::vector<Vec2>{c + Vec2{-0.28f, -0.4f} * radius, c + Vec2{0.44f, 0} * radius,
                                            c + Vec2{-0.28f, 0.4f} * radius},
                       play, 1.2f);
  }
}

// A boss: a round horned face with angry eyes and fangs; later bosses wear a crown.
void boss(Batch& b, int n, Rect r, const PictureStyle& s) {
  // The face sits a little below the middle to leave room above. The horn tips reach 1.25 R up and
  // the crown 1.42 R, about 0.45 of the side above the rectangle's centre, which is still inside
  // it.
  const Vec2 c = r.center() + Vec2{0, std::min(r.w, r.h) * 0.06f};
  const float R = std::min(r.w, r.h) * 0.36f;
  // `n` counts from 1, so boss-1 takes the first colour and boss-14 the last. The remainder keeps
  // the index inside the table.
  const Color skin = s.ink(kBossColours[static_cast<std::size_t>(n - 1) % kBossColours.size()]);
  const Rgba8 horn = toRgba8(s.keep(kIvory)), ink = toRgba8(s.keep(kInk)), white = toRgba8(s.keep(hexColor(0xffffff)));
  for (int side : {-1, 1}) {
    const float sx = static_cast<float>(side);
    // Horns go down before the head, whose disc then hides their inner corners.
    shapes::fillConvex(b, std::vector<Vec2>{c + Vec2{sx * 0.45f, -0.55f} * R, c + Vec2{sx * 0.95f, -1.25f} * R,
                                            c + Vec2{sx * 0.85f, -0.35f} * R},
                       horn, 1.2f);
  }
  shapes::fillCircle(b, c + Vec2{0, R * 0.1f}, R * 1.02f, toRgba8(s.keep(palette::kUiShadow)), R * 0.2f);
  shapes::fillCircle(b, c, R, toRgba8(shade(skin, 0.7f)), 1.2f);
  // Moving the lighter disc up and left leaves the dark rim thicker at the lower right, as if lit
  // from above. It reaches about 0.985 R and so stays within the dark disc.
  shapes::fillCircle(b, c + Vec2{-R * 0.06f, -R * 0.06f}, R * 0.9f, toRgba8(skin), 1.2f);
  for (int side : {-1, 1}) {
    const float sx = static_cast<float>(side);
    const Vec2 eye = c + Vec2{sx * 0.36f, -0.12f} * R;
    shapes::fillConvex(b, ellipse(eye, R * 0.2f, R * 0.16f), white, 1.2f);
    // `-sx` moves each pupil towards the nose, whichever side the eye is on.
    shapes::fillCircle(b, eye + Vec2{-sx * 0.04f, 0.03f} * R, R * 0.08f, ink, 1.2f);
    shapes::strokeLine(b, eye + Vec2{-sx * 0.24f, -0.3f} * R, eye + Vec2{sx * 0.2f, -0.16f} * R, R * 0.1f, ink, 1.2f);
  }
  const Vec2 mouth = c + Vec2{0, 0.42f} * R;
  shapes::fillConvex(b, ellipse(mouth, R * 0.38f, R * 0.18f), ink, 1.2f);
  for (int side : {-1, 1}) {
    const float sx = static_cast<float>(side);
    // The fangs are painted over the mouth and point down. Their tips end 0.1 R below its centre,
    // short of its lower edge.
    shapes::fillConvex(b, std::vector<Vec2>{mouth + Vec2{sx * 0.26f, -0.14f} * R, mouth + Vec2{sx * 0.1f, -0.14f} * R,
                                            mouth + Vec2{sx * 0.18f, 0.1f} * R},
                       white, 1);
  }
  // Bosses 1 to 7 are finished here; 8 to 14 go on to the crown.
  if (n <= 7) return;
  const Rgba8 gold = toRgba8(s.keep(palette::kGold));
  // The crown's base lies 0.08 R below the top of the head, so the two overlap without a gap.
  const float y = c.y - R * 0.92f;
  shapes::fillConvex(b, std::vector<Vec2>{{c.x - R * 0.42f, y}, {c.x + R * 0.42f, y}, {c.x + R * 0.5f, y - R * 0.42f},
                                          {c.x, y - R * 0.2f}, {c.x - R * 0.5f, y - R * 0.42f}},
                     gold, 1.2f);
  shapes::fillConvex(b, std::vector<Vec2>{{c.x - R * 0.14f, y - R * 0.15f}, {c.x, y - R * 0.5f}, {c.x + R * 0.14f, y - R * 0.15f}},
                     gold, 1.2f);
}

// A run: a shield in the run's colour with a gold star.
void shield(Batch& b, int n, Rect r, const PictureStyle& s) {
  const Vec2 c = r.center();
  // Keeps the shield at a width to height of 0.85: a 170 by 200 rectangle gives 153 by 180.
  const float W = std::min(r.w, r.h * 0.85f) * 0.9f, H = W / 0.85f;
  const Color face = s.ink(kRunColours[static_cast<std::size_t>(n) % kRunColours.size()]);
  // Gives the shield's seven corners scaled by `k` about the centre. Every size keeps the same
  // convex shape, so calls with smaller `k` nest and leave even-looking rims.
  auto outline = [&](float k) {
    const float w = W * k / 2, h = H * k / 2;
    return std::vector<Vec2>{{c.x - w, c.y - h},         {c.x + w, c.y - h},        {c.x + w, c.y + h * 0.15f},
                             {c.x + w * 0.55f, c.y + h * 0.7f}, {c.x, c.y + h},     {c.x - w * 0.55f, c.y + h * 0.7f},
                             {c.x - w, c.y + h * 0.15f}};
  };
  // The shadow is the full outline moved down by 0.05 of the height, painted before the shield
  // covers most of it.
  std::vector<Vec2> low = outline(1);
  for (Vec2& p : low) p.y += H * 0.05f;
  shapes::fillConvex(b, low, toRgba8(s.keep(palette::kUiShadow)), H * 0.06f);
  shapes::fillConvex(b, outline(1), toRgba8(s.keep(palette::kGoldDark)), 1.2f);
  shapes::fillConvex(b, outline(0.88f), toRgba8(shade(face, 0.8f)), 1.2f);
  shapes::fillConvex(b, outline(0.76f), toRgba8(face), 1.2f);
  // The star is raised slightly because the shield narrows towards its point.
  const Vec2 sc = c + Vec2{0, -H * 0.04f};
  const Color gold = s.keep(palette::kGold);
  // The fan runs from a half-white centre to plain gold at the edge. The white takes the gold's
  // alpha, so the blend changes the colour and not the opacity.
  shapes::fillFan(b, sc, starPoints(sc, W * 0.26f), toRgba8(lerp(gold, Color{1, 1, 1, gold.a}, 0.5f)), toRgba8(gold));
}

}  // namespace

bool isRewardsPicture(std::string_view name) {
  // The lower limits differ: numbered() returns 0 for both "boss-0" and "run-0", but only the run
  // exists. These ranges must match those in drawRewardsPicture.
  return std::ranges::find(kNames, name) != kNames.end() || std::ranges::find(kBadges, name) != kBadges.end() ||
         numbered(name, "boss-", 14) >= 1 || numbered(name, "run-", 13) >= 0;
}

// An unknown name matches no branch and draws nothing, without telling the caller;
// isRewardsPicture is the way to ask beforehand.
void drawRewardsPicture(Surface& surface, std::string_view name, shapes::Rect r, const PictureStyle& s) {
  Batch& b = surface.batch();
  if (name == "reward-day") {
    dayTile(b, r, s, kTileBand, false);
  } else if (name == "reward-day-last") {
    dayTile(b, r, s, kLastBand, true);
  } else if (name == "reward-glow") {
    glow(b, r, s);
  } else if (name == "reward-tick") {
    tick(b, r, s);
  } else if (name == "reward-coins") {
    // The coins and the chest need the whole surface, because drawCoinFace takes that and not a
    // batch.
    coins(surface, r, s);
  } else if (name == "reward-chest") {
    chest(surface, r, s);
  } else if (name == "reward-ribbon") {
    ribbon(b, r, s);
  } else if (name == "reward-toast") {
    plate(b, r, s, kToast, true);
  } else if (name == "reward-backing") {
    plate(b, r, s, kBacking, false);
  } else if (std::ranges::find(kBadges, name) != kBadges.end()) {
    badge(b, name, r, s);
  } else if (int n = numbered(name, "boss-", 14); n >= 1) {
    // `n` is at least 1 here. "boss-0" fails that test, fails the run test after it and draws
    // nothing.
    boss(b, n, r, s);
  } else if (int m = numbered(name, "run-", 13); m >= 0) {
    shield(b, m, r, s);
  }
}

}  // namespace boltfall::art
