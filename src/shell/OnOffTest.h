#pragma once
// A debugging aid: writes to the log whenever its object is switched on or off.
#include "platform/scene/component.h"

class OnOffTest final : public pf::Component {
 public:
  /// Logs "ENABLEDDDDD".
  void onEnable() override;
  /// Logs "Disableeeeeed".
  void onDisable() override;
};
