#pragma once
// A 3D rigid body: moves its object under gravity, forces and collisions, or, kinematic, follows
// its object wherever gameplay puts it and pushes dynamic bodies out of the way. Its colliders are
// those on its object and on the objects below it (one compound solid).
//
// A body that gameplay holds in place is kinematic, and switched to dynamic when it is let go.
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pf {

enum class ForceMode {
  Force,    ///< newtons, spread over the next physics step
  Impulse,  ///< newton-seconds, a change of momentum at once
};

class Rigidbody final : public Component {
 public:
  /// Kilograms (less than a gram counts as a gram).
  float mass = 1;
  /// Follows its object instead of being moved by physics. Change it through setKinematic();
  /// a direct write takes effect at the next physics step or ray cast.
  bool isKinematic = false;
  bool useGravity = true;
  /// Linear and angular damping, per second of scaled time (0: none).
  float drag = 0;
  float angularDrag = 0.05f;

  void fields(FieldVisitor& v) override;

  /// Switches between kinematic and dynamic at once. A body made dynamic starts at rest.
  void setKinematic(bool kinematic);
  bool kinematic() const { return isKinematic; }

  /// Metres per second of scaled time (zero while the body is not in the physics).
  Vec3 velocity() const;
  /// Ignored for a kinematic body. Wakes the body.
  void setVelocity(Vec3 velocity);
  /// Pushes the body through its centre (kinematic bodies ignore it). Wakes the body.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// A blast at `position`: an impulse of up to `force` newton-seconds along the line from the
  /// blast to the body, falling off linearly to nothing at `radius` metres (no effect when the
  /// body is farther or radius <= 0). `upwardsModifier` moves the blast that many metres down
  /// for the direction and distance, so bodies are thrown upwards. Wakes the body.
  void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace pf
