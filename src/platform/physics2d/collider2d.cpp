#include "platform/physics2d/collider2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

float Collider2D::reach() const { return std::numeric_limits<float>::infinity(); }

namespace {

/// Whether the world point (x, y) lies plainly farther from the object's origin than any point
/// `reach` away in its local plane can be. Only for objects turned about z alone (up the chain),
/// the board's case; anything tilted or flattened gets the full test.
bool plainlyBeyond(const Object& o, Vec3 origin, Vec2 world, float reach) {
  if (!(reach < std::numeric_limits<float>::infinity())) return false;
  float stretch = 1;
  for (const Object* at = &o; at; at = at->parent()) {
    const Transform& t = at->localTransform();
    if (t.rotation.x != 0 || t.rotation.y != 0) return false;
    const float sx = std::fabs(t.scale.x), sy = std::fabs(t.scale.y);
    if (!(std::min(sx, sy) > 0)) return false;
    stretch *= std::max(sx, sy);
  }
  const float dx = world.x - origin.x, dy = world.y - origin.y;
  const float far = reach * stretch;
  // A generous margin for rounding: a point near the edge always gets the full test.
  const float margin = 1e-3f * (1 + far + std::fabs(origin.x) + std::fabs(origin.y) + std::fabs(world.x) +
                                std::fabs(world.y));
  const float limit = far + margin;
  return dx * dx + dy * dy > limit * limit;
}

}  // namespace

bool Collider2D::overlapsPoint(Vec2 world) const {
  if (!isActiveAndEnabled()) return false;
  const Object& o = gameObject();
  const Vec3 origin = o.position();
  if (plainlyBeyond(o, origin, world, reach())) return false;
  Vec3 local = o.inverseTransformPoint({world.x, world.y, origin.z});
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
