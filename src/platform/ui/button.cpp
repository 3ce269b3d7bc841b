#include "platform/ui/button.h"

#include "platform/log/log.h"
#include "platform/scene/method_owner.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/trace/trace.h"

namespace pf {

void Button::fields(FieldVisitor& v) {
  field(v, "interactable", interactable_);
  field(v, "target", target);
  field(v, "component", component);
  field(v, "method", method);
  field(v, "argument", argument);
}

void Button::setInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  gameObject().world().trace().line("interactable").str("object", gameObject().name()).boolean("value", interactable_);
}

void Button::click() {
  if (!interactable_ || !isActiveAndEnabled()) return;
  Log& log = gameObject().world().log();
  Object* to = target.get();
  if (!to || to->destroying()) {
    log.warning("Button '{}' has no target to call '{}' on", gameObject().name(), method);
    return;
  }
  Component* answer = nullptr;
  if (component.empty()) {
    answer = findMethodOwner(*to, method);
  } else {
    for (const auto& c : to->components())
      if (!c->destroying() && c->typeName() == component) {
        answer = c.get();
        break;
      }
  }
  if (!answer) {
    log.warning("Button '{}': '{}' has no {} to call '{}' on", gameObject().name(), to->name(),
                component.empty() ? "component" : component, method);
    return;
  }
  answer->callMethod(method, argument);
}

}  // namespace pf
