#pragma once
// A hand tool for laying out the menu: numbers a row of level buttons. Run on a parent that holds
// only the buttons, it names them lvl1, lvl2, ... in order and writes each one's number into the
// labels directly under it.
#include "platform/scene/component.h"

class RenameChildren final : public pf::Component {
 public:
  /// Child i (from 1) becomes "lvl<i>"; every text label directly under it shows i. Deeper
  /// descendants are not touched.
  void RenameAllChildren();
};
