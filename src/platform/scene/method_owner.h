#pragma once
// Finding who answers a call by name on a scene object: button clicks and the completion calls
// of editor-configured tweens name only a target object and a method, as a scene editor does.
#include <string_view>

namespace pf {

class Component;
class Object;

/// The first component of `object` (in the order they were added, skipping those being
/// destroyed) whose registered type has `method` callable by name; null when none has it.
Component* findMethodOwner(const Object& object, std::string_view method);

}  // namespace pf
