/*
 * Enters the collider into its world's 3D physics when it goes live and takes it out again, and
 * finds the body that carries it. Without a service, joining and leaving do nothing.
 */
#include "platform/physics3d/collider.h"

#include "platform/physics3d/physics3d.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace pf {

void Collider::fields(FieldVisitor& v) {
  field(v, "isTrigger", isTrigger);
  field(v, "layer", layer);
  field(v, "center", center);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the own object, so the nearest live body wins; a switched-off one is
  // passed over.
  for (const Object* o = &gameObject(); o; o = o->parent())
    for (Rigidbody* body : o->getComponents<Rigidbody>())
      if (body->isActiveAndEnabled()) return body;
  return nullptr;
}

Vec3 Collider::worldCenter() const { return gameObject().transformPoint(center); }

void Collider::onEnable() {
  if (Physics3D* physics = Physics3D::of(gameObject().world())) physics->addCollider(*this);
}

void Collider::onDisable() {
  if (Physics3D* physics = Physics3D::of(gameObject().world())) physics->removeCollider(*this);
}

// Already out after onDisable; kept for a collider destroyed without ever being live.
void Collider::onDestroy() { onDisable(); }

}  // namespace pf
