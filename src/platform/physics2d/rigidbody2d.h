#pragma once
// A body the 2D physics moves. Colliders on its object and on the objects
// below it make its shape; the physics writes its place back to the object every step (world x,
// y and the turn about z). Without a Rigidbody2D a collider is fixed and follows its object.
#include <array>
#include <span>
#include <string_view>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pf {

enum class BodyType2D {
  Dynamic,    ///< falls, swings, is pushed
  Kinematic,  ///< moves only as its object or its velocity says; pushes dynamic bodies
  Static,     ///< never moves by itself; follows its object
};

inline std::span<const std::string_view> enumNames(BodyType2D) {
  static constexpr std::array<std::string_view, 3> kNames{"Dynamic", "Kinematic", "Static"};
  return kNames;
}

class Rigidbody2D final : public Component {
 public:
  BodyType2D bodyType = BodyType2D::Dynamic;
  /// Multiplies the physics' gravity for this body (0: it floats).
  float gravityScale = 1;
  /// Slows the body's motion, per second (0: none).
  float linearDamping = 0;
  /// Slows the body's turning, per second: at 4 a body hanging on one pin settles in about
  /// 3 seconds instead of swinging on for half a minute.
  float angularDamping = 4;

  void fields(FieldVisitor& v) override {
    field(v, "bodyType", bodyType);
    field(v, "gravityScale", gravityScale);
    field(v, "linearDamping", linearDamping);
    field(v, "angularDamping", angularDamping);
  }

  /// World units per second; zero while the component is not live or no physics runs.
  Vec2 velocity() const;
  /// Sets the velocity in world units per second and wakes the body.
  void setVelocity(Vec2 v);
  /// Radians per second, counter-clockwise positive.
  float angularVelocity() const;
  /// False once the body has rested long enough for the physics to stop simulating it.
  bool isAwake() const;
  void wakeUp();
  BodyType2D type() const { return bodyType; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace pf
