#pragma once
// The giant ape of the Kingkong level. Once the cage door has fallen it roars, and 2.3 seconds
// later its chains burst away. Its own animation then grabs the girl (calling girlposchange),
// who is swapped for a copy held in its hand; the ape's tween plays 2.5 seconds later and the
// win follows 3 seconds after that. It sits on the ape, which carries the Animator (trigger
// "Roar") and the TweenAnimation.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace pf {
class Rigidbody;
}

class KingKong final : public pf::Component {
 public:
  /// The live ape of the current level; null when the level has none.
  static pf::Ref<KingKong> instance;

  /// The chain pieces, parented to the ape's stand until they burst.
  std::vector<pf::Ref<pf::Object>> chains;
  /// Their rigid bodies, index for index with `chains`; kinematic until the blast.
  std::vector<pf::Ref<pf::Rigidbody>> chainsRigid;
  /// Set 2.3 s after the roar; from then on every frame pushes the chains away. Never cleared.
  bool chainblast = false;
  /// The girl standing in the scene.
  pf::Ref<pf::Object> girl;
  /// Her copy, hidden at first, shown in the ape's hand.
  pf::Ref<pf::Object> dupgirl;
  /// The ape's hand, which the copy is attached to.
  pf::Ref<pf::Object> hand;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  /// While `chainblast` is set: each chain goes to the scene root, turns dynamic and gets a
  /// fresh upward-thrown impulse centred on itself, every frame.
  void onUpdate() override;

  /// Starts the ape ending: "Roar" and the chain sound now, the blast 2.3 s of scaled time later.
  void kingkongfun();
  /// The grab, called by the ape's animation: the girl is replaced by her copy in the hand; the
  /// ape's tween plays 2.5 s of real time later and the win 3 s of real time after that.
  void girlposchange();
};
