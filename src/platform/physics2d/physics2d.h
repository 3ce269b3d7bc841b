#pragma once
// The 2D physics in one plane: flat bodies (Rigidbody2D with colliders that may have holes) hang
// on fixed pins (CircleCollider2D without a body), swing on one pin, fall with none, and fall
// into trigger colliders. One service per engine, stepped at a fixed rate of scaled time.
//
// Gameplay includes this header (or a component's own header); the simulation library behind
// it stays inside the engine layer.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/geometry/hole_circle.h"
#include "platform/math/vec.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/polygon_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

class b2World;

namespace pf {

class Log;
class World;

class Physics2D {
 public:
  /// Simulates the colliders and bodies of `world` (it takes those already live at once). Both
  /// must outlive the service, or the service must be destroyed first.
  Physics2D(World& world, Log& log);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  /// The service simulating this world, or null when there is none (tools that only read
  /// scenes). Components reach the physics through it.
  static Physics2D* of(const World& world);

  /// World units per second squared.
  Vec2 gravity{0, -9.81f};

  /// One fixed step of dt seconds of scaled time: moves static and kinematic bodies to their
  /// objects' current placement (world x, y and the rotation about z), steps the simulation,
  /// writes dynamic bodies back to their objects (world x, y and z-rotation; the object's z and
  /// its other rotation axes are kept), then delivers trigger enters. A dt of 0 or less does
  /// nothing.
  void step(float dt);

  /// Solid colliders (not triggers) whose shape contains the world point, in creation order.
  std::vector<Collider2D*> overlapPoint(Vec2 world) const;
  /// Whether one of those colliders belongs to an object tagged `tag`: its Rigidbody2D's object,
  /// or its own object when it is fixed. The tag is looked at before the shape, so a point
  /// among many colliders of other tags costs little.
  bool overlapPointTagged(Vec2 world, std::string_view tag) const;

  /// Bodies in the simulation: one per live Rigidbody2D and one per fixed collider.
  std::size_t bodyCount() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class BareBoardCopy;
  /// The simulation itself (for BareBoardCopy, which measures the service against it).
  const b2World& simulation() const;
  struct Impl;

  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb);
  Rigidbody2D* attachedBody(const Collider2D& c) const;
  Vec2 velocity(const Rigidbody2D& rb) const;
  void setVelocity(const Rigidbody2D& rb, Vec2 v);
  float angularVelocity(const Rigidbody2D& rb) const;
  bool isAwake(const Rigidbody2D& rb) const;
  void wakeUp(const Rigidbody2D& rb);
  void deliverTriggerEnters();

  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pf
