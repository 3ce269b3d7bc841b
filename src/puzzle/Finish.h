#pragma once
// The catch zone under the board: every piece that falls into it is counted, handed from the board
// physics to free fall, and half a second later bursts into coins. On a collect board the pieces
// hang by 3D joints and fall as free bodies from the start: they are caught by the zone's 3D
// trigger instead, once each.
#include "platform/particles/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

#include <vector>

class Finish final : public pf::Component {
 public:
  static pf::Ref<Finish> instance;
  /// The win particle effect, played when the level is won.
  pf::Ref<pf::ParticleSystem> blast;
  /// donecount and totalcount at the last coin burst.
  int x = 0;
  int y = 0;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  void onTriggerEnter2D(pf::Object& other) override;
  /// A piece of a collect board (one that never had board physics) reaching the zone.
  void onTriggerEnter(pf::Object& other) override;
  /// Makes a coin burst for the last caught piece (a delayed call by name).
  void CoinsInstantiate();

 private:
  /// Pieces counted already: a board piece caught above falls on through the 3D trigger.
  std::vector<pf::Ref<pf::Object>> caught_;
  void count(pf::Object& piece);
};
