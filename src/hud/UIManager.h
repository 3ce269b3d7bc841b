#pragma once
// The level interface controller: the level's screens and the flags the board reads.
#include "platform/scene/component.h"

class UIManager final : public pf::Component {
 public:
  /// The live level interface of the current level scene.
  static pf::Ref<UIManager> INSTANCE;

  /// The level is won; set once by GameManager::winning and kept for the rest of the scene.
  bool win = false;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
};
