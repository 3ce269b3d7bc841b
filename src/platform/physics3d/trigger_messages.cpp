#include "platform/physics3d/trigger_messages.h"

#include "platform/scene/object.h"

namespace pf {

namespace {

Object* liveObject(InstanceId id) { return dynamic_cast<Object*>(detail::lookupLive(id)); }

void send(TriggerPhase phase, InstanceId targetId, InstanceId otherId) {
  Object* target = liveObject(targetId);
  if (!target || !liveObject(otherId)) return;
  std::vector<InstanceId> ids;
  for (auto& c : target->components()) ids.push_back(c->instanceId());
  for (InstanceId id : ids) {
    // Earlier handlers may have destroyed either object or this component.
    Object* other = liveObject(otherId);
    auto* c = dynamic_cast<Component*>(detail::lookupLive(id));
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
  for (const auto& e : events) {
    send(e.phase, e.objectA, e.objectB);
    send(e.phase, e.objectB, e.objectA);
  }
}

}  // namespace pf
