#pragma once
// Binds the select-by-list pick-up to a bolt of a collect board: a press on the bolt chooses it
// (TouchBolt::boltfunction), and the chosen bolt can then be dragged (Bolt).
#include "platform/scene/component.h"

class BoltPick final : public pf::Component {
 public:
  void onPointerDown() override;
};
