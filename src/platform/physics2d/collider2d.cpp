#include "platform/physics2d/collider2d.h"

#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/scene/object.h"

namespace pf {

namespace {
Physics2D* serviceOf(const Component& c) { return Physics2D::of(c.gameObject().world()); }
}  // namespace

void Collider2D::fields(FieldVisitor& v) {
  field(v, "isTrigger", isTrigger);
  field(v, "layer", layer);
  field(v, "density", density);
  field(v, "friction", friction);
  field(v, "offset", offset);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (Physics2D* p = serviceOf(*this)) return p->attachedBody(*this);
  for (const Object* o = &gameObject(); o; o = o->parent())
    for (Rigidbody2D* rb : o->getComponents<Rigidbody2D>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

bool Collider2D::overlapsPoint(Vec2 world) const {
  if (!isActiveAndEnabled()) return false;
  const Object& o = gameObject();
  Vec3 local = o.inverseTransformPoint({world.x, world.y, o.position().z});
  return containsLocal({local.x, local.y});
}

void Collider2D::onEnable() {
  if (Physics2D* p = serviceOf(*this)) p->addCollider(*this);
}

void Collider2D::onDisable() {
  if (Physics2D* p = serviceOf(*this)) p->removeCollider(*this);
}

void Collider2D::onDestroy() {
  if (Physics2D* p = serviceOf(*this)) p->removeCollider(*this);
}

}  // namespace pf
