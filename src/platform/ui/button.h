#pragma once
// An interface button: a click calls one method by name on a component of a target object, as
// bound in the scene file. Changes of its interactable switch go to the trace.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace pf {

class Object;

class Button final : public Component {
 public:
  /// The object whose component answers the click.
  Ref<Object> target;
  /// Registered type name of that component; "" takes the first component that has `method`.
  std::string component;
  /// The method called by name (registered for that type).
  std::string method;
  /// The value handed to a method that takes one ("3" for LoadLevel, "true" for PauseButton, a
  /// link); ignored by methods without an argument.
  std::string argument;

  void fields(FieldVisitor& v) override;
  bool isUiElement() const override { return true; }

  bool interactable() const { return interactable_; }
  /// A change is traced as {"kind":"interactable","object":<object name>,"value":...}.
  void setInteractable(bool interactable);

  /// What a tap on the button does: calls the bound method now, when the button is interactable
  /// and active and enabled; otherwise nothing. A binding that names no live target, component
  /// or method logs a warning and calls nothing.
  void click();

 private:
  bool interactable_ = true;
};

}  // namespace pf
