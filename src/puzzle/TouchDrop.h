#pragma once
// The tap handler of the board: a tap on a bolt lifts it out of the board, a second tap puts it
// back, a tap on another bolt swaps them, and a tap on a free hole carries the lifted bolt there
// and drives it in. With the unscrew power-up armed, the next bolt tapped is taken out for good.
#include "platform/math/vec.h"
#include "platform/physics3d/physics3d.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class AudioManager;
class GameManager;

class TouchDrop final : public pf::Component {
 public:
  static pf::Ref<TouchDrop> instance;

  /// Taps are handled only while true: from scene start in ordinary levels, from the end of the
  /// first camera move in story levels.
  bool start = false;
  /// Result of the last ray cast.
  pf::RaycastHit _hit;
  pf::Ref<GameManager> gameManager;
  /// How far a lifted plug rises toward the camera, in local depth units (always 2).
  float boltremoveheight = 2;
  pf::Vec3 offset;
  bool blocking = false;
  pf::Ref<pf::Object> Block1, Block2;
  pf::Ref<AudioManager> audioManager;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  void onStart() override;
  void onUpdate() override;

  /// Lift, lower or swap for a tapped bolt object.
  void Boltshifting(pf::Object& boltreferance);
  /// Carries the lifted bolt into the given hole object.
  void Filling(pf::Object& fillingreferance);
  /// Takes out the bolt whose plug is `screwRefference` (the unscrew power-up).
  void DestroySelectedScrew(pf::Object& screwRefference);
  /// Arming the unscrew power-up: a bolt still lifted is let go (its lift stops, no bolt is
  /// held), so that it rises with the others and the next tap alone chooses the one taken out.
  void putBackLifted();

 private:
  /// Seconds of scaled time a lift or a lowering takes.
  static constexpr float kLiftSeconds = 0.3f;
  /// The plug the unscrew takes out when it lands; a transfer already on its way when the
  /// unscrew was armed lands and stays.
  pf::Ref<pf::Object> unscrewTarget_;
  void lift(pf::Object& plug, bool endsMove);
  void lower(pf::Object& plug, bool endsMove);
  /// A bolt whose lock is still shut.
  static bool isGuardedBolt(pf::Object& o);
  /// A tap the board will not take (a locked bolt, a covered hole): the bolt shakes, with a sound.
  void refuse(pf::Object& bolt);
  /// The tutorial hint moves from the bolts to the holes.
  void hintStep();
  void playSound(const char* name);
  void vibrate();
};
