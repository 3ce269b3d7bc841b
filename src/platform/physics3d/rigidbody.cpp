/*
 * Forwards a body's settings and requests to the Physics3D of its object's world, which holds the
 * simulated body. Enabling registers the body there, and disabling or destroying removes it. In
 * between, velocity and force calls pass through only while the component is active and enabled
 * and its world has a Physics3D; otherwise writes are dropped and reads give zero.
 */
#include "platform/physics3d/rigidbody.h"

#include "platform/physics3d/explosion.h"
#include "platform/physics3d/physics3d.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace pf {

namespace {
Physics3D* physicsOf(const Component& c) { return Physics3D::of(c.gameObject().world()); }
}  // namespace

void Rigidbody::fields(FieldVisitor& v) {
  field(v, "mass", mass);
  field(v, "isKinematic", isKinematic);
  field(v, "useGravity", useGravity);
  field(v, "drag", drag);
  field(v, "angularDrag", angularDrag);
}

void Rigidbody::setKinematic(bool kinematic) {
  // Stored even while the body is inactive, when there is nothing in the physics to refresh.
  isKinematic = kinematic;
  if (!isActiveAndEnabled()) return;
  if (Physics3D* physics = physicsOf(*this)) physics->refreshBody(*this);
}

Vec3 Rigidbody::velocity() const {
  Physics3D* physics = isActiveAndEnabled() ? physicsOf(*this) : nullptr;
  return physics ? physics->velocity(*this) : Vec3{};
}

void Rigidbody::setVelocity(Vec3 velocity) {
  if (!isActiveAndEnabled()) return;
  if (Physics3D* physics = physicsOf(*this)) physics->setVelocity(*this, velocity);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (!isActiveAndEnabled()) return;
  if (Physics3D* physics = physicsOf(*this)) physics->addForce(*this, force, mode);
}

void Rigidbody::addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier) {
  Vec3 impulse = explosionImpulse(gameObject().position(), force, position, radius, upwardsModifier);
  // A blast out of reach stops here, because even a zero impulse passed on to addForce() would
  // wake the body.
  if (impulse == Vec3{}) return;
  addForce(impulse, ForceMode::Impulse);
}

void Rigidbody::onEnable() {
  if (Physics3D* physics = physicsOf(*this)) physics->addBody(*this);
}

void Rigidbody::onDisable() {
  if (Physics3D* physics = physicsOf(*this)) physics->removeBody(*this);
}

void Rigidbody::onDestroy() { onDisable(); }

}  // namespace pf
