/*
 * Gathers touching "CUBE" objects in connectedBodylist: the stay event adds them in the Idle state
 * alone, the exit event removes them in any state.
 */
#include "puzzle/NewBolt.h"

#include <algorithm>

#include "puzzle/GameManager.h"

void NewBolt::fields(pf::FieldVisitor& v) {
  pf::field(v, "connectedBody", connectedBody);
  pf::field(v, "connectedBodylist", connectedBodylist);
}

void NewBolt::onStart() { gamemanger = GameManager::instance; }

void NewBolt::onTriggerStay(pf::Object& other) {
  if (!other.compareTag("CUBE")) return;
  GameManager* gm = gamemanger.get();
  if (!gm || gm->gamestate != GameManager::State::Idle) return;
  // Stay events repeat while an overlap lasts, so a piece already listed is not added again.
  bool known = std::any_of(connectedBodylist.begin(), connectedBodylist.end(),
                           [&](const pf::Ref<pf::Object>& r) { return r.get() == &other; });
  if (!known) connectedBodylist.emplace_back(&other);
}

void NewBolt::onTriggerExit(pf::Object& other) {
  if (!other.compareTag("CUBE")) return;
  std::erase_if(connectedBodylist, [&](const pf::Ref<pf::Object>& r) { return r.get() == &other; });
}
