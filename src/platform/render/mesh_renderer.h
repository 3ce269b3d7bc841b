#pragma once
// What an object looks like on the board: which of the game's drawn shapes it is and its colour.
// Switching the component off hides the object without touching anything else about it.
#include <string>
#include <vector>

#include "platform/geometry/hole_circle.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pf {

class MeshRenderer final : public Component {
 public:
  /// The drawn shape: "board", "hole", "piece", "bolt", "key", "lock", "coin", ...
  std::string mesh;
  /// Base colour of the shape. White (the default) draws the shape in its own colours: brass
  /// bolts, a gold coin; any other colour tints them. A piece's wood is exactly this colour.
  Color color;
  /// A piece's outline in the object's local space (x, y in world units before the object's
  /// scale; z unused), as given to its physics collider, so the piece is drawn the same way after
  /// the collider is gone.
  std::vector<Vec3> points;
  /// The round holes through a piece, in the same space as `points`.
  std::vector<HoleCircle> holes;

  void fields(FieldVisitor& v) override {
    field(v, "mesh", mesh);
    field(v, "color", color);
    field(v, "points", points);
    field(v, "holes", holes);
  }
};

}  // namespace pf
