#pragma once
// Keeps a list of the pieces that overlap a bolt's trigger zone while the board is idle.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

class GameManager;

class NewBolt final : public pf::Component {
 public:
  pf::Ref<pf::Object> connectedBody;
  /// Pieces recorded as overlapping the zone.
  std::vector<pf::Ref<pf::Object>> connectedBodylist;
  std::vector<pf::Ref<pf::Object>> previousbodies;
  pf::Ref<GameManager> gamemanger;

  void fields(pf::FieldVisitor& v) override;
  void onStart() override;
  void onTriggerStay(pf::Object& other) override;
  void onTriggerExit(pf::Object& other) override;
};
