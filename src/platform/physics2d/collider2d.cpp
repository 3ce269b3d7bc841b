/*
 * Registers a collider with its world's physics service while it is live, and answers point
 * queries from the object's current transform rather than from the simulation. A query first tries
 * a cheap rejection, using a cached flat inverse map and the subclass's localBox, and then the
 * exact containsLocal test. The cache may only rule points out, never accept them.
 */
#include "platform/physics2d/collider2d.h"

#include <cmath>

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

bool Collider2D::localBox(Vec2&, Vec2&) const { return false; }

const Collider2D::PlaneGuess& Collider2D::planeGuess() const {
  PlaneGuess& g = guess_;
  const Object& o = gameObject();
  // Stamp 0 means never worked out. An unusable result is kept too, until the object moves.
  if (g.stamp != 0 && o.unmovedSince(g.stamp)) return g;
  g = PlaneGuess{};
  g.stamp = Object::placementEpoch();
  // Set before the early returns, because overlapsPoint reads origin.z even when the guess is
  // unusable.
  g.origin = o.position();
  // The linear part of local-to-world in the plane, self first, then each parent's.
  float a = 1, b = 0, c = 0, d = 1;  // columns (a, c) and (b, d)
  for (const Object* at = &o; at; at = at->parent()) {
    const Transform& t = at->localTransform();
    if (t.rotation.x != 0 || t.rotation.y != 0) return g;
    const float z = t.rotation.z, w = t.rotation.w;
    const float n = z * z + w * w;
    if (!(n > 0)) return g;
    // Dividing by n allows unnormalized rotations: z = w = 1 gives n = 2, cos = 0, sin = 1, a
    // quarter turn.
    const float cos = (w * w - z * z) / n, sin = 2 * z * w / n;
    // R * S * current
    const float sa = t.scale.x * a, sb = t.scale.x * b, sc = t.scale.y * c, sd = t.scale.y * d;
    a = cos * sa - sin * sc;
    b = cos * sb - sin * sd;
    c = sin * sa + cos * sc;
    d = sin * sb + cos * sd;
  }
  const float det = a * d - b * c;
  // The negated test also catches NaN; a scale of 0 on x or y ends here, having no inverse.
  if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) return g;
  g.ix = d / det;
  g.iy = -b / det;
  g.jx = -c / det;
  g.jy = a / det;
  g.inverseSize = std::fabs(g.ix) + std::fabs(g.iy) + std::fabs(g.jx) + std::fabs(g.jy);
  g.usable = std::isfinite(g.inverseSize);
  return g;
}

bool Collider2D::overlapsPoint(Vec2 world) const {
  if (!isActiveAndEnabled()) return false;
  const PlaneGuess& g = planeGuess();
  if (g.usable) {
    Vec2 lo, hi;
    if (localBox(lo, hi)) {
      const float dx = world.x - g.origin.x, dy = world.y - g.origin.y;
      const float lx = g.ix * dx + g.iy * dy, ly = g.jx * dx + g.jy * dy;
      // A generous margin for rounding: a point anywhere near the box gets the exact test.
      const float margin = 1e-3f * (1 + std::fabs(lx) + std::fabs(ly) + hi.x - lo.x + hi.y - lo.y +
                                     g.inverseSize * (std::fabs(world.x) + std::fabs(world.y) +
                                                      std::fabs(g.origin.x) + std::fabs(g.origin.y)));
      // An unscaled circle of radius 0.1 at the world origin, asked about (1, 0), gets margin
      // 0.0044 and rejects it, since 1 > 0.1044. NaN fails these comparisons and goes on to the
      // exact test.
      if (lx < lo.x - margin || lx > hi.x + margin || ly < lo.y - margin || ly > hi.y + margin) return false;
    }
  }
  const Object& o = gameObject();
  Vec3 local = o.inverseTransformPoint({world.x, world.y, g.origin.z});
  return containsLocal({local.x, local.y});
}

void Collider2D::onEnable() {
  if (Physics2D* p = serviceOf(*this)) p->addCollider(*this);
}

void Collider2D::onDisable() {
  if (Physics2D* p = serviceOf(*this)) p->removeCollider(*this);
}

void Collider2D::onDestroy() {
  // Harmless after onDisable: removeCollider ignores a collider it no longer holds.
  if (Physics2D* p = serviceOf(*this)) p->removeCollider(*this);
}

}  // namespace pf
