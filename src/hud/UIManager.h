#pragma once
// The level interface controller: the level's screens, the coin counter and the flags the board
// reads and writes.
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/text_label.h"

class UIManager final : public pf::Component {
 public:
  /// The live level interface of the current level scene.
  static pf::Ref<UIManager> INSTANCE;

  /// Coin burst templates: one piece's reward, and the reward for the piece that clears the board.
  pf::Ref<pf::Object> SingleCoin;
  pf::Ref<pf::Object> MultipleCoin;
  /// The coin counter icon the coins fly to (it pulses as each arrives).
  pf::Ref<pf::Object> TargetObj;
  /// The wallet's label.
  pf::Ref<pf::TextLabel> coinText;

  /// The level is won; set once by GameManager::winning and kept for the rest of the scene.
  bool win = false;
  /// Tutorial hint steps: the bolt is pointed at (pin), then the holes (fill).
  bool pin = false;
  bool fill = false;
  /// Unscrew armed (the next bolt tapped is taken out), and an unscrew under way.
  bool DestroyScrew = false;
  bool unscrewing = false;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
};
