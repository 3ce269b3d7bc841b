#pragma once
// The marker that opens a board hole: it sits in the hole's sensor while no piece covers the hole
// with solid wood, and steps out (its collider switched off) while one does. A hole under a piece's
// own hole stays open, so what the player sees is true: wood over a hole blocks it, a hole over a
// hole does not.
#include "platform/scene/component.h"

class HoleMask final : public pf::Component {
 public:
  void onUpdate() override;

 private:
  /// A piece's solid wood covers the world point (x, y) of the hole.
  static bool coveredByWood(pf::Vec2 at);
};
