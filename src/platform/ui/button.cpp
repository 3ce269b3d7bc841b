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
  field(v, "alsoCall", alsoCall);
}

void ButtonCall::fields(FieldVisitor& v) {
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
  call(target, component, method, argument);
  // Destruction and scene loads wait for the end of the frame, so the list outlives these calls.
  for (const ButtonCall& c : alsoCall) call(c.target, c.component, c.method, c.argument);
}

void Button::call(const Ref<Object>& to_object, const std::string& type, const std::string& name,
                  const std::string& value) {
  Log& log = gameObject().world().log();
  Object* to = to_object.get();
  if (!to || to->destroying()) {
    log.warning("Button '{}' has no target to call '{}' on", gameObject().name(), name);
    return;
  }
  Component* answer = nullptr;
  if (type.empty()) {
    answer = findMethodOwner(*to, name);
  } else {
    for (const auto& c : to->components())
      if (!c->destroying() && c->typeName() == type) {
        answer = c.get();
        break;
      }
  }
  if (!answer) {
    log.warning("Button '{}': '{}' has no {} to call '{}' on", gameObject().name(), to->name(),
                type.empty() ? "component" : type, name);
    return;
  }
  answer->callMethod(name, value);
}

}  // namespace pf
