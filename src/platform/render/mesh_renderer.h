#pragma once
// What an object looks like on the board: which of the game's drawn shapes it is and its colour.
// Switching the component off hides the object without touching anything else about it.
#include <string>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pf {

class MeshRenderer final : public Component {
 public:
  /// The drawn shape: "board", "hole", "piece", "bolt", "key", "lock", "coin", ...
  std::string mesh;
  Color color;

  void fields(FieldVisitor& v) override {
    field(v, "mesh", mesh);
    field(v, "color", color);
  }
};

}  // namespace pf
