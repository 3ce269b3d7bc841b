#pragma once
// A layer of the interface: elements under an object with a UiLayer of a higher `order` are
// drawn over, and catch the pointer before, those of lower layers, whatever their creation
// order. Everything without one is on layer 0. Screens that come and go over every scene (an ad,
// its loading backdrop) use it; within a layer, the hierarchy decides: a parent under its
// children, a child under its later siblings, roots in creation order.
#include <vector>

#include "platform/scene/component.h"

namespace pf {

class Object;
class World;

class UiLayer final : public Component {
 public:
  int order = 0;
  void fields(FieldVisitor& v) override;
};

/// The layer of `o`: the order of the nearest enabled UiLayer on it or above it, else 0.
int uiLayerOf(const Object& o);
/// Every object of the world in drawing order: by layer, then in hierarchy order.
std::vector<Object*> interfaceOrder(const World& world);

}  // namespace pf
