#pragma once
// The hole sensor: a hole may receive a bolt ("Fill") while a "MASk" marker stays in its trigger
// zone, and not ("Untagged") once a marker has left it.
#include "platform/scene/component.h"

class maskcheck final : public pf::Component {
 public:
  void onTriggerStay(pf::Object& other) override;
  void onTriggerExit(pf::Object& other) override;
};
