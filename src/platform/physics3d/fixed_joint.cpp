/*
 * Registers the joint while it is live; the physics makes the weld at its next sync.
 */
#include "platform/physics3d/fixed_joint.h"

#include "platform/physics3d/physics3d.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace pf {

void FixedJoint::fields(FieldVisitor& v) { field(v, "connectedBody", connectedBody); }

void FixedJoint::onEnable() {
  if (Physics3D* physics = Physics3D::of(gameObject().world())) physics->addJoint(*this);
}

void FixedJoint::onDisable() {
  if (Physics3D* physics = Physics3D::of(gameObject().world())) physics->removeJoint(*this);
}

// May follow an earlier onDisable: removeJoint ignores a joint it does not hold.
void FixedJoint::onDestroy() { onDisable(); }

}  // namespace pf
