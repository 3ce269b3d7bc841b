#pragma once
// A pen for the interface's small glyphs (pause, home, retry, the menu's bottom-row icons): shapes
// are given in a unit square around the glyph's centre (y down) and scaled to the output.
#include <initializer_list>
#include <vector>

#include "art/art_namespace.h"
#include "platform/math/vec.h"
#include "platform/render/batch.h"
#include "platform/render/rgba.h"
#include "platform/render/shapes.h"

namespace boltfall::art {

struct GlyphPen {
  Batch& b;
  /// The glyph's centre, output pixels.
  Vec2 c;
  /// Output pixels per glyph unit.
  float s;
  Rgba8 color;

  Vec2 at(Vec2 p) const { return c + p * s; }
  /// A stroke `w` glyph units wide.
  void line(Vec2 a, Vec2 z, float w) const { shapes::strokeLine(b, at(a), at(z), w * s, color, 1.2f); }
  /// A filled convex polygon.
  void fill(std::initializer_list<Vec2> pts) const {
    std::vector<Vec2> p;
    for (Vec2 q : pts) p.push_back(at(q));
    shapes::fillConvex(b, p, color, 1.2f);
  }
  /// A filled rounded box from `lo` to `hi`.
  void box(Vec2 lo, Vec2 hi, float radius) const {
    shapes::fillRoundedRect(b, rect(lo, hi), radius * s, color, 1.2f);
  }
  /// The outline of a rounded box, `w` glyph units wide.
  void outline(Vec2 lo, Vec2 hi, float radius, float w) const {
    shapes::strokePolyline(b, shapes::roundedRectPoints(rect(lo, hi), radius * s), true, w * s, color, 1.2f);
  }

 private:
  shapes::Rect rect(Vec2 lo, Vec2 hi) const {
    return {c.x + lo.x * s, c.y + lo.y * s, (hi.x - lo.x) * s, (hi.y - lo.y) * s};
  }
};

}  // namespace boltfall::art
