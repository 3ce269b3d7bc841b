#pragma once
// Fades a whole part of the interface at once: a panel with its buttons, labels and pictures.
// Its alpha multiplies the alpha of every element on its object and below it, on top of any
// other group further up.
#include "platform/scene/component.h"

namespace pf {

class Object;

class CanvasGroup final : public Component {
 public:
  /// 0 (invisible) to 1 (as the elements' own colours say); public for fades.
  float alpha = 1;

  void fields(FieldVisitor& v) override;
  bool isUiElement() const override { return true; }
};

/// The product, clamped to 0..1, of the alphas of the enabled groups on `object` and every
/// object above it; 1 when there are none.
float canvasAlphaOf(const Object& object);

}  // namespace pf
