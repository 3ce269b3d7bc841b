#pragma once
// What an object looks like in the world: the name of the painter that draws it (registered by
// the game, see painters.h), its colour and, for a flat outline, its corners and holes. Switching the component off hides the object without touching anything else about it.
#include <string>
#include <vector>

#include "platform/geometry/hole_circle.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pf {

class MeshRenderer final : public Component {
 public:
  /// The name of the painter that draws it.
  std::string mesh;
  /// Base colour of the shape. White (the default) draws the shape in its own colours; any other
  /// colour tints them (how exactly is up to its painter).
  Color color;
  /// An outline in the object's local space (x, y in world units before the object's scale; z
  /// unused), as given to its physics collider, so the shape is drawn the same way after the
  /// collider is gone.
  std::vector<Vec3> points;
  /// The round holes through the outline, in the same space as `points`.
  std::vector<HoleCircle> holes;

  void fields(FieldVisitor& v) override {
    field(v, "mesh", mesh);
    field(v, "color", color);
    field(v, "points", points);
    field(v, "holes", holes);
  }
};

}  // namespace pf
