/*
 * Forwards each call to the physics service of the object's world. The service is looked up every
 * time, so the component holds no pointer that could outlive it.
 */
#include "platform/physics2d/rigidbody2d.h"

#include "platform/physics2d/physics2d.h"
#include "platform/scene/object.h"

namespace pf {

namespace {
Physics2D* serviceOf(const Component& c) { return Physics2D::of(c.gameObject().world()); }
}  // namespace

Vec2 Rigidbody2D::velocity() const {
  Physics2D* p = serviceOf(*this);
  return p ? p->velocity(*this) : Vec2{};
}

void Rigidbody2D::setVelocity(Vec2 v) {
  // Without a service the velocity is dropped, not kept for later.
  if (Physics2D* p = serviceOf(*this)) p->setVelocity(*this, v);
}

float Rigidbody2D::angularVelocity() const {
  Physics2D* p = serviceOf(*this);
  return p ? p->angularVelocity(*this) : 0.0f;
}

bool Rigidbody2D::isAwake() const {
  Physics2D* p = serviceOf(*this);
  // No service also gives false, the same answer as a body at rest.
  return p && p->isAwake(*this);
}

void Rigidbody2D::wakeUp() {
  if (Physics2D* p = serviceOf(*this)) p->wakeUp(*this);
}

void Rigidbody2D::onEnable() {
  if (Physics2D* p = serviceOf(*this)) p->addBody(*this);
}

void Rigidbody2D::onDisable() {
  if (Physics2D* p = serviceOf(*this)) p->removeBody(*this);
}

void Rigidbody2D::onDestroy() {
  if (Physics2D* p = serviceOf(*this)) p->removeBody(*this);
}

}  // namespace pf
