#pragma once
// The rectangle of an interface element on the canvas (see canvas.h). Interface elements are
// placed by their own rectangle, not by their object's world position.
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pf {

class UiRect final : public Component {
 public:
  /// The rectangle's centre in canvas units from the canvas's top-left, y down (z unused).
  Vec3 anchoredPosition;
  /// Width and height in canvas units (z unused). Zero or negative: the rectangle holds no point.
  Vec3 size{100, 100, 0};

  void fields(FieldVisitor& v) override;
  bool isUiElement() const override { return true; }

  /// The centre in screen pixels (top-left origin, y down) on the engine's screen.
  Vec2 screenCenter() const;
  /// Whether a screen pixel falls inside the rectangle as drawn (edges included).
  bool containsScreenPoint(Vec2 screen) const;
};

}  // namespace pf
