// The pictures of the splash and the menu: the backdrop, the title plank, the felt board of level
// tiles, the tiles themselves (a padlock on a locked one), the play and round buttons, the coin
// pill, the ribbon and the small icons of the bottom row. All drawn from shapes, in output pixels.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "art/board/emblems.h"
#include "art/interface/glyph_pen.h"
#include "art/interface/picture_sets.h"
#include "art/palette.h"
#include "platform/render/local_shapes.h"
#include "platform/render/surface.h"

namespace boltfall::art {
namespace {

using shapes::Rect;

constexpr float kPi = 3.14159265f;

// The warm wood of the title plank and the tiles, like the board's pieces.
constexpr Color kWoodLight = hexColor(0xf0c080);
constexpr Color kWood = hexColor(0xd99a52);
constexpr Color kWoodEdge = hexColor(0x7a4a1e);
// The backdrop: the table's blue-green, lighter where the title glows.
constexpr Color kSkyTop = hexColor(0x1c6763);
constexpr Color kSkyBottom = hexColor(0x082024);
constexpr Color kGlow = hexColor(0x7fe0c8, 0.07f);
// The round buttons' face and the ribbon.
constexpr Color kRound = hexColor(0xf2a03a);
constexpr Color kRibbon = hexColor(0xe2574c);
constexpr Color kPill = hexColor(0x041416, 0.55f);

constexpr std::array<std::string_view, 13> kNames = {
    "menu-backdrop", "menu-logo",          "menu-board",         "menu-level",        "menu-play",
    "menu-round",    "menu-pill",          "menu-ribbon",        "menu-bolt",         "menu-icon-calendar",
    "menu-icon-noads", "menu-icon-privacy", "menu-icon-exit"};

Rgba8 rgba(Color c) { return toRgba8(c); }

// A soft shadow under a rounded shape.
void dropShadow(Batch& b, Rect r, float radius, const PictureStyle& s, float lift) {
  const float u = s.unit;
  shapes::fillRoundedRect(b, {r.x, r.y + lift * u, r.w, r.h}, radius, rgba(s.keep(palette::kUiShadow)), 30 * u);
}

// A few wavy darker lines along a plank, inside `r` (the grain).
void grain(Batch& b, Rect r, Color wood, float width, int lines, float seed) {
  for (int i = 0; i < lines; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(lines);
    std::vector<Vec2> line;
    const int steps = 24;
    for (int k = 0; k <= steps; ++k) {
      const float f = static_cast<float>(k) / steps;
      const float wave = std::sin(f * 7.0f + seed + static_cast<float>(i) * 1.7f) * r.h * 0.025f;
      line.push_back({r.x + f * r.w, r.y + t * r.h + wave});
    }
    shapes::strokePolyline(b, line, false, width, rgba(faded(shade(wood, 0.7f), 0.35f * wood.a)), 1.2f);
  }
}

void backdrop(Surface& surface, Rect r, const PictureStyle& s) {
  Batch& b = surface.batch();
  const Rgba8 top = rgba(s.ink(kSkyTop)), bottom = rgba(s.keep(kSkyBottom));
  const int a = b.vertex({r.x, r.y}, top), c = b.vertex({r.x + r.w, r.y}, top);
  const int d = b.vertex({r.x + r.w, r.y + r.h}, bottom), e = b.vertex({r.x, r.y + r.h}, bottom);
  b.quad(a, c, d, e);
  // A glow behind the title, then a faint pattern of bolt heads, as on a workshop wall.
  // Stacked soft discs, each fading over its whole radius, so the glow has no edge.
  const Vec2 glow{r.x + r.w / 2, r.y + r.h * 0.18f};
  for (float k : {0.35f, 0.55f, 0.8f}) surface.ring(glow, r.w * k, 0, rgba(s.keep(kGlow)), r.w * k);
  const float step = r.w / 6;
  const Rgba8 mark = rgba(s.keep(hexColor(0xffffff, 0.05f)));
  for (int row = 0; row * step < r.h + step; ++row) {
    for (int col = 0; col < 7; ++col) {
      const float shift = row % 2 == 0 ? 0.0f : step / 2;
      const Vec2 c0{r.x + static_cast<float>(col) * step + shift, r.y + static_cast<float>(row) * step + step * 0.4f};
      const float radius = step * 0.12f;
      shapes::strokeCircle(b, c0, radius, std::max(1.0f, radius * 0.22f), mark, 1.2f);
      const float turn = static_cast<float>((row * 7 + col * 3) % 8) * kPi / 8;
      const Vec2 d0{std::cos(turn) * radius * 0.6f, std::sin(turn) * radius * 0.6f};
      shapes::strokeLine(b, c0 - d0, c0 + d0, std::max(1.0f, radius * 0.2f), mark, 1.2f);
    }
  }
}

// A wooden plank with a brass bolt at each end: the title sits on it.
void logo(Surface& surface, Rect r, const PictureStyle& s) {
  Batch& b = surface.batch();
  const float u = s.unit, corner = r.h * 0.22f;
  dropShadow(b, r, corner, s, 14);
  const Color wood = s.ink(kWood);
  shapes::fillRoundedRect(b, {r.x, r.y + 10 * u, r.w, r.h}, corner, rgba(shade(wood, 0.62f)), 1.2f);
  shapes::fillRoundedRectGradient(b, r, corner, rgba(lerp(wood, kWoodLight, 0.6f)), rgba(shade(wood, 0.9f)), 1.2f);
  grain(b, {r.x + corner * 0.6f, r.y + r.h * 0.08f, r.w - corner * 1.2f, r.h * 0.84f}, wood, std::max(1.0f, 3 * u), 6,
        0.4f);
  shapes::strokePolyline(b, shapes::roundedRectPoints(r, corner), true, std::max(1.5f, 5 * u), rgba(s.keep(kWoodEdge)),
                         1.2f);
  // A light line along the top edge where the plank catches the light.
  const Rect lip{r.x + corner, r.y + 8 * u, r.w - 2 * corner, 6 * u};
  if (lip.w > 0) shapes::fillRoundedRect(b, lip, lip.h / 2, rgba(faded(Color{1, 1, 1, 0.35f}, wood.a)), 1.5f);
  const float boltR = r.h * 0.16f;
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 at{r.center().x + side * (r.w / 2 - r.h * 0.32f), r.center().y};
    drawBoltHead(surface, at, boltR, side * 0.5f, s.greyed ? greyed(palette::kBrassFace) : Color{1, 1, 1, 1},
                 s.tint.a);
  }
}

// The felt board that holds the level tiles.
void board(Surface& surface, Rect r, const PictureStyle& s) {
  Batch& b = surface.batch();
  const float u = s.unit, corner = 48 * u;
  dropShadow(b, r, corner, s, 16);
  shapes::fillRoundedRect(b, r, corner, rgba(s.keep(palette::kFeltRim)), 1.2f);
  const float rim = 12 * u;
  const Rect felt{r.x + rim, r.y + rim, r.w - 2 * rim, r.h - 2 * rim};
  if (felt.w <= 0 || felt.h <= 0) return;
  const Color face = s.ink(palette::kFeltCentre);
  shapes::fillRoundedRectGradient(b, felt, corner - rim, rgba(shade(face, 1.08f)), rgba(s.keep(palette::kFeltEdge)),
                                  1.2f);
  const float inset = 14 * u;
  const Rect line{felt.x + inset, felt.y + inset, felt.w - 2 * inset, felt.h - 2 * inset};
  if (line.w > 0 && line.h > 0)
    shapes::strokePolyline(b, shapes::roundedRectPoints(line, corner - rim - inset), true, std::max(1.0f, 3 * u),
                           rgba(s.keep(faded(palette::kFeltBorder, 0.7f))), 1.2f);
}

// A wooden tile held by two small bolts; a locked one is grey with a padlock hung on its lower edge.
void levelTile(Surface& surface, Rect r, const PictureStyle& s) {
  Batch& b = surface.batch();
  const float u = s.unit, corner = r.h * 0.2f, depth = 10 * u;
  dropShadow(b, r, corner, s, 10);
  const Color wood = s.ink(kWood);
  shapes::fillRoundedRect(b, r, corner, rgba(shade(wood, 0.6f)), 1.2f);
  const Rect face{r.x, r.y, r.w, r.h - depth};
  shapes::fillRoundedRectGradient(b, face, corner, rgba(lerp(wood, kWoodLight, 0.55f)), rgba(shade(wood, 0.92f)), 1.2f);
  grain(b, {face.x + corner * 0.5f, face.y + face.h * 0.12f, face.w - corner, face.h * 0.76f}, wood,
        std::max(1.0f, 2.5f * u), 4, r.x * 0.01f);
  shapes::strokePolyline(b, shapes::roundedRectPoints(face, corner), true, std::max(1.2f, 4 * u),
                         rgba(s.keep(faded(kWoodEdge, 0.8f))), 1.2f);
  const float boltR = r.h * 0.075f;
  const Color brass = s.greyed ? greyed(palette::kBrassFace) : Color{1, 1, 1, 1};
  drawBoltHead(surface, {face.x + face.w * 0.17f, face.y + face.h * 0.17f}, boltR, 0.3f, brass, s.tint.a);
  drawBoltHead(surface, {face.x + face.w * 0.83f, face.y + face.h * 0.17f}, boltR, 1.1f, brass, s.tint.a);
  if (s.greyed) {
    // Hung on the tile's lower edge, below the number: two-digit numbers stay readable.
    const float size = r.h * 0.36f;
    const Vec2 c{face.x + face.w * 0.84f, face.y + face.h * 0.93f};
    // The padlock keeps its colour, so a locked tile reads as locked and not only as faded.
    drawPadlock(surface, Affine2{c, {size, 0}, {0, -size}}, palette::kLockBody, s.tint.a);
  }
}

// The round face of a small button, standing up from the screen.
void roundButton(Surface& surface, Rect r, const PictureStyle& s) {
  const float u = s.unit, radius = std::min(r.w, r.h) / 2, depth = std::min(8 * u, radius * 0.14f);
  const Vec2 c = r.center();
  const Color face = s.ink(kRound);
  surface.ring(c + Vec2{0, 6 * u}, radius + 4 * u, 0, rgba(s.keep(palette::kUiShadow)), 14 * u);
  surface.ring(c, radius, 0, rgba(shade(face, 0.6f)), 1.2f);
  const Vec2 top = c - Vec2{0, depth};
  surface.ring(top, radius - depth * 0.3f, 0, rgba(shade(face, 0.95f)), 1.2f);
  surface.ring(top - Vec2{0, radius * 0.08f}, radius * 0.8f, 0, rgba(shade(face, 1.1f)), radius * 0.4f);
  const Rect gloss = Rect::around(top - Vec2{0, radius * 0.5f}, {radius * 0.95f, radius * 0.3f});
  shapes::fillRoundedRect(surface.batch(), gloss, gloss.h / 2, rgba(faded(Color{1, 1, 1, 0.25f}, face.a)), 1.5f);
}

void playButton(Surface& surface, Rect r, const PictureStyle& s) {
  drawButtonPicture(surface, r, s);
  // A play sign on the left of the face (the face is the button less its 10-unit side).
  const float faceH = r.h - std::min(10 * s.unit, r.h * 0.12f);
  const Vec2 c{r.x + faceH * 0.62f, r.y + faceH * 0.5f};
  const float k = faceH * 0.22f;
  const std::vector<Vec2> tri = {c + Vec2{-k * 0.7f, -k}, c + Vec2{k, 0}, c + Vec2{-k * 0.7f, k}};
  std::vector<Vec2> low;
  for (Vec2 p : tri) low.push_back(p + Vec2{0, 4 * s.unit});
  shapes::fillConvex(surface.batch(), low, rgba(s.keep(hexColor(0x000000, 0.2f))), 1.5f);
  shapes::fillConvex(surface.batch(), tri, rgba(s.keep(palette::kIcon)), 1.2f);
}

void pill(Surface& surface, Rect r, const PictureStyle& s) {
  Batch& b = surface.batch();
  shapes::fillRoundedRect(b, r, r.h / 2, rgba(s.ink(kPill)), 1.2f);
  shapes::strokePolyline(b, shapes::roundedRectPoints(r, r.h / 2), true, std::max(1.0f, 3 * s.unit),
                         rgba(s.keep(hexColor(0xffffff, 0.18f))), 1.2f);
}

// A banner with folded tails behind its ends.
void ribbon(Surface& surface, Rect r, const PictureStyle& s) {
  Batch& b = surface.batch();
  const Color face = s.ink(kRibbon), back = shade(face, 0.62f);
  const float tail = r.h * 0.55f, drop = r.h * 0.22f;
  for (float side : {-1.0f, 1.0f}) {
    const float edge = side < 0 ? r.x : r.x + r.w;
    const float outer = edge + side * tail, inner = edge - side * tail * 0.4f;
    const std::vector<Vec2> t = {{inner, r.y + drop}, {outer, r.y + drop}, {outer - side * tail * 0.35f, r.y + drop + r.h * 0.5f},
                                 {outer, r.y + r.h + drop}, {inner, r.y + r.h + drop}};
    // Not convex at the notch: drawn as two convex halves.
    const std::vector<Vec2> upper = {t[0], t[1], t[2], {inner, t[2].y}};
    const std::vector<Vec2> lower = {{inner, t[2].y}, t[2], t[3], t[4]};
    shapes::fillConvex(b, upper, rgba(back), 1.2f);
    shapes::fillConvex(b, lower, rgba(back), 1.2f);
  }
  shapes::fillRoundedRect(b, {r.x, r.y + 6 * s.unit, r.w, r.h}, 10 * s.unit, rgba(s.keep(palette::kUiShadow)), 16 * s.unit);
  shapes::fillRoundedRectGradient(b, r, 10 * s.unit, rgba(shade(face, 1.12f)), rgba(shade(face, 0.9f)), 1.2f);
  const Rect seam{r.x + 12 * s.unit, r.y + 10 * s.unit, r.w - 24 * s.unit, r.h - 20 * s.unit};
  if (seam.w > 0 && seam.h > 0)
    shapes::strokePolyline(b, shapes::roundedRectPoints(seam, 6 * s.unit), true, std::max(1.0f, 2.5f * s.unit),
                           rgba(faded(Color{1, 1, 1, 0.35f}, face.a)), 1.2f);
}

// The icons of the bottom row, white on a round button, in a unit square around `c` (y down).
using Pen = GlyphPen;

void calendarIcon(const Pen& p, bool ink, const PictureStyle& s) {
  p.box({-0.3f, -0.24f}, {0.3f, 0.3f}, 0.06f);
  if (!ink) return;
  const Pen band{p.b, p.c, p.s, rgba(s.keep(kRibbon))};
  band.box({-0.3f, -0.24f}, {0.3f, -0.08f}, 0.06f);
  const Pen dark{p.b, p.c, p.s, rgba(s.keep(hexColor(0x5a3a1a)))};
  for (float x : {-0.15f, 0.15f}) dark.line({x, -0.32f}, {x, -0.18f}, 0.07f);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      const Vec2 lo{-0.2f + static_cast<float>(col) * 0.15f, 0.0f + static_cast<float>(row) * 0.13f};
      dark.box(lo, lo + Vec2{0.1f, 0.08f}, 0.02f);
    }
}

void noAdsIcon(const Pen& p, bool ink, const PictureStyle& s) {
  // A screen with a play sign, struck through.
  p.outline({-0.3f, -0.22f}, {0.3f, 0.2f}, 0.06f, 0.07f);
  p.fill({{-0.07f, -0.1f}, {0.11f, -0.01f}, {-0.07f, 0.08f}});
  p.line({-0.12f, 0.3f}, {0.12f, 0.3f}, 0.07f);
  if (!ink) return;
  const Vec2 a = p.at({-0.34f, -0.34f}), z = p.at({0.34f, 0.34f});
  shapes::strokeLine(p.b, a, z, 0.13f * p.s, rgba(s.keep(hexColor(0x5a1a14))), 1.2f);
  shapes::strokeLine(p.b, a, z, 0.085f * p.s, rgba(s.keep(palette::kOffSlash)), 1.2f);
}

void privacyIcon(const Pen& p, bool ink, const PictureStyle& s) {
  // A shield with a tick.
  p.fill({{-0.26f, -0.26f}, {0.0f, -0.34f}, {0.26f, -0.26f}, {0.26f, 0.0f}, {0.0f, 0.34f}, {-0.26f, 0.0f}});
  if (!ink) return;
  const Pen tick{p.b, p.c, p.s, rgba(s.keep(hexColor(0x2f8f4a)))};
  tick.line({-0.12f, 0.0f}, {-0.02f, 0.1f}, 0.08f);
  tick.line({-0.02f, 0.1f}, {0.14f, -0.1f}, 0.08f);
}

void exitIcon(const Pen& p, bool, const PictureStyle&) {
  // A door frame open on the right and an arrow leaving through it.
  p.line({0.08f, -0.3f}, {-0.26f, -0.3f}, 0.07f);
  p.line({-0.26f, -0.3f}, {-0.26f, 0.3f}, 0.07f);
  p.line({-0.26f, 0.3f}, {0.08f, 0.3f}, 0.07f);
  p.line({-0.1f, 0.0f}, {0.22f, 0.0f}, 0.08f);
  p.fill({{0.18f, -0.13f}, {0.36f, 0.0f}, {0.18f, 0.13f}});
}

void icon(Surface& surface, std::string_view name, Rect r, const PictureStyle& s) {
  const float size = std::min(r.w, r.h);
  const Rgba8 shadow = rgba(s.keep(hexColor(0x000000, 0.25f)));
  const Rgba8 white = rgba(s.ink(palette::kIcon));
  // A soft copy a little lower first, so the white icon stands off the button's face.
  for (int pass = 0; pass < 2; ++pass) {
    const bool ink = pass == 1;
    const Pen p{surface.batch(), r.center() + (ink ? Vec2{} : Vec2{0, 0.04f * size}), size, ink ? white : shadow};
    if (name == "menu-icon-calendar") calendarIcon(p, ink, s);
    else if (name == "menu-icon-noads") noAdsIcon(p, ink, s);
    else if (name == "menu-icon-privacy") privacyIcon(p, ink, s);
    else if (name == "menu-icon-exit") exitIcon(p, ink, s);
  }
}

}  // namespace

bool isMenuPicture(std::string_view name) { return std::ranges::find(kNames, name) != kNames.end(); }

void drawMenuPicture(Surface& surface, std::string_view name, Rect r, const PictureStyle& s) {
  if (name == "menu-backdrop") backdrop(surface, r, s);
  else if (name == "menu-logo") logo(surface, r, s);
  else if (name == "menu-board") board(surface, r, s);
  else if (name == "menu-level") levelTile(surface, r, s);
  else if (name == "menu-play") playButton(surface, r, s);
  else if (name == "menu-round") roundButton(surface, r, s);
  else if (name == "menu-pill") pill(surface, r, s);
  else if (name == "menu-ribbon") ribbon(surface, r, s);
  else if (name == "menu-bolt")
    drawBoltHead(surface, r.center(), std::min(r.w, r.h) / 2, 0.4f, s.greyed ? greyed(palette::kBrassFace) : s.tint,
                 s.tint.a);
  else if (name.starts_with("menu-icon-")) icon(surface, name, r, s);
}

}  // namespace boltfall::art
