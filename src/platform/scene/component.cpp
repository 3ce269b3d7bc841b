/*
 * Forwards a component's requests to the services that carry them out: switching goes to its
 * world, delayed calls and routines to the current engine, and calls by name to its registered
 * type. The component passes itself or its instance id along as owner, which is how its calls and
 * routines are found again for cancelling.
 */
#include "platform/scene/component.h"

#include "platform/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/timing/delayed_calls.h"
#include "platform/timing/routines.h"

namespace pf {

namespace {
const std::string kNoTypeName;
}

Component::~Component() = default;

const std::string& Component::typeName() const { return type_ ? type_->name : kNoTypeName; }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Without an object there is no world to tell, so only the switch is stored.
  if (object_) object_->world().refresh(*this);
}

void Component::invoke(std::string_view method, float delaySeconds) {
  // A repeat interval of 0 makes this a single call.
  Engine::current().delayedCalls().invoke(*this, method, delaySeconds, 0);
}

void Component::invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
  Engine::current().delayedCalls().invoke(*this, method, delaySeconds, repeatSeconds);
}

void Component::cancelInvoke(std::string_view method) { Engine::current().delayedCalls().cancel(*this, method); }

void Component::cancelInvoke() { Engine::current().delayedCalls().cancelAll(*this); }

bool Component::isInvoking(std::string_view method) const {
  return Engine::current().delayedCalls().isInvoking(*this, method);
}

// False covers both an unknown method and an argument text that does not parse; in the second case
// the target method has not run. A component of an unregistered type has no method table, so every
// name fails for it.
bool Component::callMethod(std::string_view method, std::string_view argument) {
  const auto* fn = type_ ? type_->findMethod(method) : nullptr;
  if (!fn) {
    Engine::current().log().warning("{} has no method '{}' to call", typeName().empty() ? "component" : typeName(),
                                    method);
    return false;
  }
  if (!(*fn)(*this, argument)) {
    Engine::current().log().warning("{}.{} cannot take '{}' as its argument", typeName(), method, argument);
    return false;
  }
  return true;
}

RoutineId Component::startRoutine(Routine routine) {
  return Engine::current().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { Engine::current().routines().stop(id); }

// Routines are matched by the owner's id, so those of other components keep running.
void Component::stopAllRoutines() { Engine::current().routines().stopOwner(instanceId()); }

}  // namespace pf
