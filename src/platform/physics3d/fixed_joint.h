#pragma once
// A joint that welds its object's Rigidbody to another body, or to the world, in the placement
// they have when the joint comes into effect. Destroying the component (World::destroy) or
// switching it off lets go: a body hung on a joint is freed that way.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace pf {

class Rigidbody;

class FixedJoint final : public Component {
 public:
  /// The body held to this object's Rigidbody; empty: the world. A set body that is gone or not
  /// in the physics holds nothing.
  Ref<Rigidbody> connectedBody;

  void fields(FieldVisitor& v) override;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace pf
