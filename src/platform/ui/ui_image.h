#pragma once
// An interface picture by name (drawn by the picture's painter, see render/painters.h), and
// filled bars.
#include <string>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pf {

class UiImage final : public Component {
 public:
  /// Name of the picture in the game's content ("" draws a plain rectangle of `color`).
  std::string picture;
  /// Tint with alpha; public for the colour and alpha tweens (ui_tweens.h).
  Color color;
  /// Part of the picture shown, 0 (none) to 1 (all); public for fillTo (ui_tweens.h).
  float fillAmount = 1;
  /// Whether the picture catches the pointer (a press on it is the interface's). Off for
  /// decorations laid over the world or over a button: hints, captions' backings, a
  /// button's icon or overlay; the press then goes to what lies below.
  bool raycastTarget = true;

  void fields(FieldVisitor& v) override;
  bool isUiElement() const override { return true; }
};

}  // namespace pf
