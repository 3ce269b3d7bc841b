#pragma once
// The menu's "quit the game?" panel. Its refusal button tells the menu (which does nothing with
// it) and closes the panel; its yes button calls the menu's QuitGame directly.
#include "platform/scene/component.h"

class QuitPanel final : public pf::Component {
 public:
  /// The player stays: the menu hears DontQuit and this panel's object is switched off.
  void DontQuit();
};
