#include "platform/scene/method_owner.h"

#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"

namespace pf {

// Components without a registered type are passed over; when several have the method, the earliest
// added one answers.
Component* findMethodOwner(const Object& object, std::string_view method) {
  for (const auto& c : object.components())
    if (!c->destroying() && c->type() && c->type()->findMethod(method)) return c.get();
  return nullptr;
}

}  // namespace pf
