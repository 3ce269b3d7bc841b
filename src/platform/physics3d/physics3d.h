#pragma once
// The 3D physics of a world: taps cast as rays into the scene, small trigger zones (sensors over
// which other things pass) and free bodies that fall once gameplay releases them.
//
// Components find the service of their world through Physics3D::of(); the engine owns one and
// steps it at a fixed rate of scaled time. The physics engine behind it stays inside this folder's
// .cpp files.
//
// Trigger messages (onTriggerEnter / onTriggerStay / onTriggerExit, see scene/component.h) go,
// after each step and outside the physics engine, to every live component of both objects of an
// overlap, each with the other collider's object. An overlap needs at least one trigger; a trigger
// detects static colliders, kinematic and dynamic bodies and other triggers, but not colliders of
// its own object or body. In one step, enters come first, then stays, then exits, each in the
// order the colliders were made. The first step of an overlap sends enter, every later step stay,
// and the first step without it exit. A collider switched off or destroyed ends its overlaps with
// an exit at the next step (if both objects still exist then); switched off and on again before
// that step, its overlaps carry on. Message handlers may destroy objects, switch colliders off or
// release bodies.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/camera/camera.h"
#include "platform/math/vec.h"
#include "platform/physics3d/box_collider.h"
#include "platform/physics3d/capsule_collider.h"
#include "platform/physics3d/collider.h"
#include "platform/physics3d/convex_collider.h"
#include "platform/physics3d/raycast_hit.h"
#include "platform/physics3d/fixed_joint.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/physics3d/sphere_collider.h"

namespace pf {

class Log;
class Object;
class World;

/// Colliders on this layer are skipped by taps (the default ray mask leaves it out).
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

class Physics3D {
 public:
  /// Serves `world` (which must outlive it or be cleared first). Colliders, bodies and joints
  /// already live in the world join at once.
  Physics3D(World& world, Log& log);
  ~Physics3D();
  Physics3D(const Physics3D&) = delete;
  Physics3D& operator=(const Physics3D&) = delete;

  /// The service working on `world`, or null when there is none.
  static Physics3D* of(const World& world);

  /// Metres per second squared of scaled time; read at every step.
  Vec3 gravity{0, -9.81f, 0};

  /// One fixed step of dt seconds (scaled time): moves static colliders and kinematic bodies to
  /// their objects' current world placement, steps the simulation, writes dynamic bodies back to
  /// their objects, then delivers trigger enter/stay/exit (stay on every step of an overlap).
  void step(float dt);

  /// The nearest collider hit by the ray (triggers included, colliders on layers outside the
  /// mask skipped, a collider the ray starts inside not hit). The ray sees objects where they are
  /// now, also those moved since the last step. An unlimited ray reaches 10 km. Returns false,
  /// leaving `hit` alone, when nothing is hit.
  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
               std::uint32_t layerMask = kDefaultRaycastLayers);

  /// Rigid bodies in the simulation (live Rigidbody components).
  std::size_t bodyCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class FixedJoint;
  struct Impl;

  // Component hooks: a component joins when it becomes live and leaves when it stops.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);
  /// Applies the body's fields (kinematic switch, mass, damping) now.
  void refreshBody(Rigidbody& body);
  Vec3 velocity(const Rigidbody& body) const;
  void setVelocity(Rigidbody& body, Vec3 velocity);
  void addForce(Rigidbody& body, Vec3 force, ForceMode mode);
  void addJoint(FixedJoint& joint);
  void removeJoint(FixedJoint& joint);

  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pf
