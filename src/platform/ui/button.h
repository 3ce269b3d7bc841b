#pragma once
// An interface button: a click calls one method by name on a component of a target object, as
// bound in the scene file, then any further calls listed under "alsoCall" (a click sound, say),
// in order. Changes of its interactable switch go to the trace.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace pf {

class Object;

/// One method a click calls: {"target": "@MenuManager", "method": "PlayClickSound"}.
struct ButtonCall {
  /// The object whose component answers the click.
  Ref<Object> target;
  /// Registered type name of that component; "" takes the first component that has `method`.
  std::string component;
  /// The method called by name (registered for that type).
  std::string method;
  /// The value handed to a method that takes one ("3" for LoadLevel, "true" for PauseButton, a
  /// link); ignored by methods without an argument.
  std::string argument;

  void fields(FieldVisitor& v);
};

/// The button's own call is its ButtonCall part, written flat on the button in scene files.
class Button final : public Component, public ButtonCall {
 public:
  /// Further calls made after the button's own, in order.
  std::vector<ButtonCall> alsoCall;

  void fields(FieldVisitor& v) override;
  bool isUiElement() const override { return true; }

  bool interactable() const { return interactable_; }
  /// A change is traced as {"kind":"interactable","object":<object name>,"value":...}.
  void setInteractable(bool interactable);

  /// What a tap on the button does: calls the bound methods now, when the button is interactable
  /// and active and enabled; otherwise nothing. A binding that names no live target, component
  /// or method logs a warning and calls nothing; the others still run.
  void click();

 private:
  void call(const ButtonCall& c);

  bool interactable_ = true;
};

}  // namespace pf
