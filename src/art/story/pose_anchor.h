#pragma once
// Keeps its object at a point of its parent's drawn pose, so that what it carries moves with
// the drawing: on a child of the giant ape, "hand" follows the ape's near fist through a grab,
// and the girl parented to it rides up in the fist.
//
//   {"name": "hand", "position": [2.0, 5.8, -0.6],
//    "components": [{"type": "PoseAnchor", "anchor": "hand"}]}
//
// Each frame it sets its local x and y to the point in its parent's plane (the parent's local
// units, before the parent's scale); its local z (how far in front of the ape it sits) is left
// as it is. Until its first frame it stays where the scene put it.
#include <string>

#include "art/art_namespace.h"
#include "platform/scene/component.h"

namespace boltfall::art {

class PoseAnchor final : public Component {
 public:
  /// The point followed: "hand" (the ape's near fist), the only one so far.
  std::string anchor = "hand";

  void fields(FieldVisitor& v) override;
  void onStart() override;
  void onUpdate() override;

 private:
  void follow();
  bool warned_ = false;
};

}  // namespace boltfall::art
