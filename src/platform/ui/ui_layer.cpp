#include "platform/ui/ui_layer.h"

#include <algorithm>

#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace pf {

void UiLayer::fields(FieldVisitor& v) { field(v, "order", order); }

int uiLayerOf(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (const UiLayer* layer = p->getComponent<UiLayer>(); layer && layer->enabled()) return layer->order;
  return 0;
}

namespace {

/// Every object of the world in hierarchy order: each root in creation order, followed by its
/// children in their order, each with its own before the next sibling. An element made later
/// inside a panel (a button added to a grid) stays with that panel, under whatever lies over the
/// panel.
std::vector<Object*> hierarchyOrder(const World& world) {
  const std::vector<Object*> all = world.objects();
  std::vector<Object*> out;
  out.reserve(all.size());
  std::vector<Object*> stack;
  for (Object* root : all) {
    if (root->parent()) continue;
    stack.push_back(root);
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      out.push_back(o);
      for (std::size_t i = o->childCount(); i-- > 0;)
        if (Object* c = o->child(i)) stack.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::vector<Object*> interfaceOrder(const World& world) {
  std::vector<Object*> objects = hierarchyOrder(world);
  // Most frames have no layer at all: keep hierarchy order without sorting.
  bool layered = false;
  std::vector<int> layers(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    layers[i] = uiLayerOf(*objects[i]);
    layered = layered || layers[i] != 0;
  }
  if (!layered) return objects;
  std::vector<std::size_t> index(objects.size());
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
  std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return layers[a] < layers[b]; });
  std::vector<Object*> out;
  out.reserve(objects.size());
  for (std::size_t i : index) out.push_back(objects[i]);
  return out;
}

}  // namespace pf
