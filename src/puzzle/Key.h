#pragma once
// A key and its lock: a piece that touches the key sends it flying into its lock; the lock opens,
// and when its opening animation ends the bolt it guarded becomes tappable and the lock drops away.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class GameManager;

class Key final : public pf::Component {
 public:
  /// The last key created.
  static pf::Ref<Key> instance;
  /// The lock this key opens: a kinematic rigid body with an opening animation and a particle
  /// effect; its parent's second child is the guarded bolt.
  pf::Ref<pf::Object> locking;
  pf::Ref<GameManager> gamemanager;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  void onStart() override;
  void onTriggerEnter(pf::Object& other) override;
  /// The lock's opening animation has ended: the guarded bolt becomes a bolt, the lock falls.
  void Locked();

 private:
  static constexpr float kFlightSeconds = 0.5f;
  void arrive();
};
