/*
 * Turns a click into method calls looked up by name. click() checks the button's state once, then
 * passes its own ButtonCall part and each alsoCall entry to call(), which resolves target,
 * component and method anew on every click.
 */
#include "platform/ui/button.h"

#include "platform/log/log.h"
#include "platform/scene/method_owner.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/trace/trace.h"

namespace pf {

void Button::fields(FieldVisitor& v) {
  field(v, "interactable", interactable_);
  ButtonCall::fields(v);
  field(v, "alsoCall", alsoCall);
}

void ButtonCall::fields(FieldVisitor& v) {
  field(v, "target", target);
  field(v, "component", component);
  field(v, "method", method);
  field(v, "argument", argument);
}

void Button::setInteractable(bool interactable) {
  // Setting the value already held returns here, so the trace gets a line only for a real change.
  if (interactable == interactable_) return;
  interactable_ = interactable;
  gameObject().world().trace().line("interactable").str("object", gameObject().name()).boolean("value", interactable_);
}

void Button::click() {
  // Tested once per click: a called method that switches the button off does not stop the calls
  // after it.
  if (!interactable_ || !isActiveAndEnabled()) return;
  call(*this);
  // Destruction and scene loads wait for the end of the frame, so the list outlives these calls.
  for (const ButtonCall& c : alsoCall) call(c);
}

void Button::call(const ButtonCall& c) {
  const std::string& name = c.method;
  const std::string& type = c.component;
  Log& log = gameObject().world().log();
  // A target already being destroyed counts as missing, so no method runs on an object on its way
  // out.
  Object* to = c.target.get();
  if (!to || to->destroying()) {
    log.warning("Button '{}' has no target to call '{}' on", gameObject().name(), name);
    return;
  }
  Component* answer = nullptr;
  if (type.empty()) {
    answer = findMethodOwner(*to, name);
  } else {
    // The first live component whose type name matches exactly wins, whether or not it has the
    // method.
    for (const auto& candidate : to->components())
      if (!candidate->destroying() && candidate->typeName() == type) {
        answer = candidate.get();
        break;
      }
  }
  if (!answer) {
    log.warning("Button '{}': '{}' has no {} to call '{}' on", gameObject().name(), to->name(),
                type.empty() ? "component" : type, name);
    return;
  }
  answer->callMethod(name, c.argument);
}

}  // namespace pf
