#include "platform/physics3d/trigger_messages.h"

#include "platform/scene/object.h"

namespace pf {

namespace {

// The ids are those of objects and of their components as the physics noted them, and an id is
// never reused, so a live entity with one is of that kind.
Object* liveObject(InstanceId id) { return static_cast<Object*>(detail::lookupLive(id)); }

void send(TriggerPhase phase, InstanceId targetId, InstanceId otherId, std::vector<InstanceId>& ids) {
  Object* target = liveObject(targetId);
  if (!target || !liveObject(otherId)) return;
  // Components known to do nothing with the message are left out.
  const int phaseIndex = static_cast<int>(phase);
  ids.clear();
  for (auto& c : target->components())
    if (!c->hearsNothingOf(phaseIndex)) ids.push_back(c->instanceId());
  for (InstanceId id : ids) {
    // Earlier handlers may have destroyed either object or this component.
    Object* other = liveObject(otherId);
    auto* c = static_cast<Component*>(detail::lookupLive(id));
    if (!other || !c || !c->isActiveAndEnabled()) continue;
    switch (phase) {
      case TriggerPhase::Enter: c->onTriggerEnter(*other); break;
      case TriggerPhase::Stay: c->onTriggerStay(*other); break;
      case TriggerPhase::Exit: c->onTriggerExit(*other); break;
    }
  }
}

}  // namespace

void deliverTriggerEvents(const std::vector<TriggerPairs::Event>& events) {
  std::vector<InstanceId> ids;
  for (const auto& e : events) {
    send(e.phase, e.objectA, e.objectB, ids);
    send(e.phase, e.objectB, e.objectA, ids);
  }
}

}  // namespace pf
