#pragma once
// The rectangle of an interface element on the canvas (see canvas.h). Interface elements are
// placed by their own rectangle, not by their object's world position.
//
// A rectangle is placed in its parent's rectangle: the nearest object above it that has a
// UiRect, else the whole canvas. Anchors are fractions of that parent rectangle, from its
// top-left (0, 0) to its bottom-right (1, 1):
//   - anchorMin == anchorMax (the default 0, 0): `anchoredPosition` is the centre's offset from
//     that anchor point, in canvas units, and `size` the width and height;
//   - anchors apart: the rectangle stretches with the parent over the anchors' span, `size` is
//     added to that span (negative shrinks it) and the centre sits at the span's middle plus
//     `anchoredPosition`.
// The object's local scale (x, y) scales the rectangle about its centre and everything inside it,
// as a counter's pulse does.
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pf {

/// Where an element ends up on the canvas.
struct CanvasRect {
  /// Centre, canvas units from the canvas's top-left, y down.
  Vec2 center;
  /// Width and height as drawn (scales applied), canvas units.
  Vec2 size;
  /// Product of the local scales of this element and the rectangles above it (x, y).
  Vec2 scale{1, 1};
};

class UiRect final : public Component {
 public:
  /// The centre's offset from the anchor point, canvas units, y down (z unused). With the default
  /// anchors on a top-level element it is the centre in canvas units from the canvas's top-left.
  Vec3 anchoredPosition;
  /// Width and height in canvas units (z unused); with stretched anchors, added to the anchors'
  /// span. Zero or negative as drawn: the rectangle holds no point.
  Vec3 size{100, 100, 0};
  /// Anchors in the parent rectangle, 0..1 from its top-left (x, y; z unused).
  Vec3 anchorMin;
  Vec3 anchorMax;

  void fields(FieldVisitor& v) override;
  bool isUiElement() const override { return true; }

  /// The rectangle on the canvas, after its parents' placement and every scale.
  CanvasRect canvasRect() const;
  /// The centre in screen pixels (top-left origin, y down) on the engine's screen.
  Vec2 screenCenter() const;
  /// Whether a screen pixel falls inside the rectangle as drawn (edges included).
  bool containsScreenPoint(Vec2 screen) const;
};

}  // namespace pf
