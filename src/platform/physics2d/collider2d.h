#pragma once
// The base of every 2D collider: the shape that holds, blocks or catches flat bodies. A
// collider belongs to the Rigidbody2D on its object or on the nearest parent; with none it is
// fixed where its object is, and follows the object every physics step (a pin moved by a
// tween). Collision rules: two solid colliders touch when either is on layer -1 or both are on
// the same layer; a trigger notices every solid collider whatever its layer.
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics2d/collider_shapes.h"
#include "platform/scene/component.h"

namespace pf {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  /// Reports bodies entering it (onTriggerEnter2D) without pushing anything.
  bool isTrigger = false;
  /// Layer: bodies on different layers pass each other; -1 touches every layer (pins).
  int layer = -1;
  /// Mass per square world unit, for the body's weight and balance.
  float density = 1;
  /// Surface friction, 0 (ice) and up.
  float friction = 0.3f;
  /// Shift of the shape from the object's origin: local x, y before scale (z unused).
  Vec3 offset;

  void fields(FieldVisitor& v) override;

  /// The live Rigidbody2D this collider belongs to (its object's or the nearest parent's), or
  /// null for a fixed collider.
  Rigidbody2D* attachedRigidbody() const;
  /// Whether the world point (x, y) lies in the solid part of the shape where its object is now.
  /// A point in a hole of the outline is not inside. False while the component is not live.
  bool overlapsPoint(Vec2 world) const;

  /// The shapes the physics builds, in the object's local space (offset applied, before scale).
  virtual ColliderShapes shapes() const = 0;
  /// Appends every number `shapes()` depends on (offset included): the physics rebuilds the
  /// collider when they change.
  virtual void shapeParameters(std::vector<float>& out) const = 0;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  /// Whether a point in the object's local space (before scale) lies in the solid part.
  virtual bool containsLocal(Vec2 local) const = 0;
  /// The box (local space, before scale) the solid part lies in, as {min, max}; false when
  /// unknown. Points plainly outside it are outside without a closer look.
  virtual bool localBox(Vec2& min, Vec2& max) const;

 private:
  /// How the object's plane maps to the world's, as last worked out (at placement count
  /// `stamp`): only for objects turned about z alone up the chain, the board's case. Good for a
  /// quick and generous look whether a point is anywhere near; the exact test follows the chain.
  struct PlaneGuess {
    std::uint64_t stamp = 0;
    bool usable = false;
    Vec3 origin;                      // the object's world position (exact)
    float ix = 1, iy = 0, jx = 0, jy = 1;  // world offsets to local x, y (the inverse map)
    float inverseSize = 1;            // the largest stretch of the inverse map
  };
  const PlaneGuess& planeGuess() const;
  mutable PlaneGuess guess_;
};

}  // namespace pf
