// The win screen's gift pictures, one per group of five levels: a wrapped box whose paper,
// ribbon and pattern change from group to group, so each group's gift looks its own.
#include <array>
#include <charconv>
#include <cmath>

#include "art/interface/pictures_level.h"
#include "art/palette.h"
#include "platform/render/surface.h"

namespace boltfall::art::level_pictures {
namespace {

// Turns a picture name into a gift number and paints that gift into the surface's batch. The two
// functions meet at the number: giftNumber gives 0 for a name that is no gift, and drawGift
// expects 1 to 13, using number - 1 as the row of kWrappings without checking it. Drawing runs
// from back to front (shadow, box, pattern, lid, ribbon, bow, glint), and later shapes hide the
// ends of earlier ones, so the order of the calls is part of the picture.
struct Wrapping {
  Color paper;
  Color ribbon;
  bool stripes;  // stripes, else dots
};

// Thirteen papers, warm and cool in turn, so neighbouring groups differ.
constexpr std::array<Wrapping, kGiftCount> kWrappings = {{
    {hexColor(0xe0564a), hexColor(0xffd54a), false},
    {hexColor(0x3d8fd9), hexColor(0xfff6e6), true},
    {hexColor(0x49b35f), hexColor(0xe0564a), false},
    {hexColor(0x8a63d2), hexColor(0xffd54a), true},
    {hexColor(0xf39a2b), hexColor(0x3d8fd9), false},
    {hexColor(0x2fb5b0), hexColor(0xfff6e6), true},
    {hexColor(0xd94f8c), hexColor(0xfff0b0), false},
    {hexColor(0x5b6bd6), hexColor(0xf39a2b), true},
    {hexColor(0x9bc53d), hexColor(0x8a63d2), false},
    {hexColor(0xc0483c), hexColor(0x49b35f), true},
    {hexColor(0x2f9bd6), hexColor(0xe0564a), false},
    {hexColor(0xf2b643), hexColor(0xd94f8c), true},
    {hexColor(0x263238), hexColor(0xf5c542), false},
}};

}  // namespace

int giftNumber(std::string_view name) {
  constexpr std::string_view kPrefix = "group-";
  if (!name.starts_with(kPrefix)) return 0;
  const std::string_view digits = name.substr(kPrefix.size());
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole rest of the name must be a number: "group-7" gives 7, while "group-7x" stops early,
  // "group-" has no digits and "group-14" is past the last gift, so all three give 0.
  if (error != std::errc{} || end != digits.data() + digits.size() || n < 1 || n > kGiftCount) return 0;
  return n;
}

void drawGift(Surface& surface, int number, shapes::Rect r, const PictureStyle& s) {
  Batch& b = surface.batch();
  const Wrapping& w = kWrappings[static_cast<std::size_t>(number - 1)];
  // The gift keeps its shape in any rect: in one of 200 by 100, k is 100 and o moves 50 to the
  // right, which centres the square.
  const float k = std::min(r.w, r.h);
  const Vec2 o{r.x + (r.w - k) / 2, r.y + (r.h - k) / 2};
  // Takes two corners as fractions of the square, not a corner and a size.
  auto box = [&](float x0, float y0, float x1, float y1) { return shapes::Rect{o.x + x0 * k, o.y + y0 * k, (x1 - x0) * k, (y1 - y0) * k}; };
  const Color paper = s.ink(w.paper), ribbon = s.keep(w.ribbon);
  const Rgba8 shadow = toRgba8(s.keep(palette::kUiShadow));
  shapes::fillRoundedRect(b, box(0.14f, 0.46f, 0.86f, 0.96f), 0.05f * k, shadow, 0.06f * k);
  // The box, darker at the bottom, and its pattern.
  const shapes::Rect body = box(0.16f, 0.44f, 0.84f, 0.92f);
  shapes::fillRoundedRectGradient(b, body, 0.04f * k, toRgba8(shade(paper, 1.05f)), toRgba8(shade(paper, 0.78f)), 1.2f);
  // The white takes the paper's alpha, so the mix lightens the colour without changing its
  // opacity.
  const Rgba8 pattern = toRgba8(faded(lerp(paper, Color{1, 1, 1, paper.a}, 0.45f), 0.55f));
  if (w.stripes) {
    // The gap between 0.34 and 0.66 leaves room for the ribbon, which covers 0.44 to 0.56.
    for (float x : {0.25f, 0.34f, 0.66f, 0.75f})
      shapes::fillConvex(b, shapes::roundedRectPoints(box(x - 0.025f, 0.46f, x + 0.025f, 0.9f), 0), pattern, 1.2f);
  } else {
    // Dots on the right half sit 0.05 lower; the lowest ends at 0.84 + 0.05 + 0.026 = 0.916, just
    // inside the box's bottom at 0.92.
    for (float y : {0.56f, 0.7f, 0.84f})
      for (float x : {0.26f, 0.36f, 0.64f, 0.74f})
        shapes::fillCircle(b, {o.x + x * k, o.y + (y + (x > 0.5f ? 0.05f : 0)) * k}, 0.026f * k, pattern, 1.2f);
  }
  // The lid, wider than the box.
  const shapes::Rect lid = box(0.1f, 0.32f, 0.9f, 0.47f);
  shapes::fillRoundedRect(b, {lid.x, lid.y + 0.02f * k, lid.w, lid.h}, 0.04f * k, toRgba8(shade(paper, 0.55f)), 1.2f);
  shapes::fillRoundedRectGradient(b, lid, 0.04f * k, toRgba8(shade(paper, 1.15f)), toRgba8(shade(paper, 0.92f)), 1.2f);
  // The ribbon down the middle and the bow.
  const Rgba8 band = toRgba8(ribbon), bandDark = toRgba8(shade(ribbon, 0.72f));
  shapes::fillConvex(b, shapes::roundedRectPoints(box(0.44f, 0.32f, 0.56f, 0.92f), 0), band, 1.2f);
  // A darker strip where the ribbon crosses the lid's lower edge, so the ribbon seems to step down
  // with it.
  shapes::fillConvex(b, shapes::roundedRectPoints(box(0.44f, 0.45f, 0.56f, 0.49f), 0), bandDark, 1);
  const Vec2 knot{o.x + 0.5f * k, o.y + 0.3f * k};
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 loop = knot + Vec2{side * 0.13f * k, -0.06f * k};
    // The bright ring is narrower and slightly higher than the dark one, which leaves a dark rim
    // mostly below.
    shapes::strokeCircle(b, loop, 0.1f * k, 0.06f * k, bandDark, 1.2f);
    shapes::strokeCircle(b, loop - Vec2{0, 0.008f * k}, 0.1f * k, 0.045f * k, band, 1.2f);
  }
  // Drawn after both loops, so the knot covers the place where they meet.
  shapes::fillCircle(b, knot, 0.065f * k, bandDark, 1.2f);
  shapes::fillCircle(b, knot - Vec2{0, 0.008f * k}, 0.055f * k, band, 1.2f);
  // A glint on the lid.
  shapes::fillRoundedRect(b, box(0.16f, 0.345f, 0.36f, 0.37f), 0.012f * k, toRgba8(faded(Color{1, 1, 1, 0.4f}, paper.a)),
                          1.2f);
}

}  // namespace boltfall::art::level_pictures
