#pragma once
// The tap handler of a collect board: a tap on a bolt collects it. Its 3D collider goes off, the
// joints it holds break at once (their pieces fall from that moment), and its head (first child)
// flies for 2 s to the interface target `uiimage` of the level controller, then disappears and
// the bolt is done. Beside that, the select-by-list pick-up (boltfunction): one bolt at a time is
// raised a little toward the camera and may be dragged; it takes effect only where a scene binds
// it (BoltPick).
#include "platform/math/vec.h"
#include "platform/physics3d/physics3d.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class GameManager;

class TouchBolt final : public pf::Component {
 public:
  static pf::Ref<TouchBolt> instance;
  /// Result of the last ray cast.
  pf::RaycastHit _hit;
  pf::Ref<GameManager> gameManager;
  /// Nothing uses it.
  pf::Vec3 offset;
  /// Set by the scene; nothing uses it.
  pf::Ref<pf::Object> BoltImage;
  /// Nothing uses it.
  pf::Ref<pf::Object> selectedBolt;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  void onStart() override;
  /// On the frame the pointer goes down: a ray through it; a hit on a "BOLT" collects that bolt.
  void onUpdate() override;

  /// Collects the bolt object `selectobj`.
  void boltuifunction(pf::Object& selectobj);
  /// The select-by-list pick-up of the bolt object `selectedbolt`.
  void boltfunction(pf::Object& selectedbolt);

  /// Seconds of scaled time the head's flight takes.
  static constexpr float kFlightSeconds = 2;
  /// How far a chosen bolt rises toward the camera, in local depth units, and in how long.
  static constexpr float kRaise = 0.013f;
  static constexpr float kRaiseSeconds = 0.3f;

 private:
  /// The world point the head flies to, from the interface target; (0, 0, 0) when there is none.
  pf::Vec3 flightTarget(pf::Object& head) const;
};
