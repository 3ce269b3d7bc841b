#pragma once
// The power-up bar of a level: shows which power-ups are still locked (an overlay on each
// button) and announces the first unlock ever found with a message board and a pointing hand.
// The buttons' operations themselves live in UIManager; the charges and unlock flags in the
// player's store.
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

class PowerUpManager final : public pf::Component {
 public:
  /// The live power-up bar of the current level scene; null outside a level.
  static pf::Ref<PowerUpManager> instance;

  /// The freeze-time and unscrew buttons; the child at index 2 of each is its lock overlay.
  pf::Ref<pf::Button> FreezBtn;
  pf::Ref<pf::Button> UnScrewBtn;
  /// The undo button; its children at index 1 and 2 are its overlays.
  pf::Ref<pf::Button> UndoBtn;
  /// The board that announces an unlock; its text is msgText.
  pf::Ref<pf::Object> MsgBoard;
  /// Pointing hands at the freeze and unscrew buttons, shown with their unlock message.
  pf::Ref<pf::Object> handfreeze;
  pf::Ref<pf::Object> handunscrew;
  pf::Ref<pf::TextLabel> msgText;
  /// Kept for the editor; nothing writes it.
  pf::Ref<pf::TextLabel> undomoveCounterText;
  /// The charge counters ("Freezcount", "Unscrewcount"), refreshed every frame by UIManager.
  pf::Ref<pf::TextLabel> FreezecounterText;
  pf::Ref<pf::TextLabel> unscrewcountertext;

  void fields(pf::FieldVisitor& v) override;
  /// Becomes the instance and shows both counters.
  void onAwake() override;
  /// Makes sure "MsgShow" exists, then UpdateButtonStates().
  void onStart() override;

  /// Lock overlays from "Freez", "Unscrew" and "Undo"; the first unlock message ever found is
  /// shown once ("MsgShow" is one flag for all three), in the order freeze, unscrew, undo.
  void UpdateButtonStates();
};
