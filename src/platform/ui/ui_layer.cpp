#include "platform/ui/ui_layer.h"

#include <algorithm>
#include <utility>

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
/// panel. With each, its layer (uiLayerOf), handed down from its parent on the way.
struct Ordered {
  std::vector<Object*> objects;
  std::vector<int> layers;
  bool layered = false;  // some object is on a layer other than 0
};

Ordered hierarchyOrder(const World& world) {
  const std::vector<Object*> all = world.objects();
  Ordered out;
  out.objects.reserve(all.size());
  out.layers.reserve(all.size());
  std::vector<std::pair<Object*, int>> stack;  // an object and the layer of its parent
  for (Object* root : all) {
    if (root->parent()) continue;
    stack.emplace_back(root, 0);
    while (!stack.empty()) {
      const auto [o, above] = stack.back();
      stack.pop_back();
      const UiLayer* own = o->getComponent<UiLayer>();
      const int layer = own && own->enabled() ? own->order : above;
      out.objects.push_back(o);
      out.layers.push_back(layer);
      out.layered = out.layered || layer != 0;
      for (std::size_t i = o->childCount(); i-- > 0;)
        if (Object* c = o->child(i)) stack.emplace_back(c, layer);
    }
  }
  return out;
}

}  // namespace

std::vector<Object*> interfaceOrder(const World& world) {
  Ordered ordered = hierarchyOrder(world);
  // Most frames have no layer at all: keep hierarchy order without sorting.
  if (!ordered.layered) return std::move(ordered.objects);
  const std::vector<Object*>& objects = ordered.objects;
  const std::vector<int>& layers = ordered.layers;
  std::vector<std::size_t> index(objects.size());
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
  std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return layers[a] < layers[b]; });
  std::vector<Object*> out;
  out.reserve(objects.size());
  for (std::size_t i : index) out.push_back(objects[i]);
  return out;
}

}  // namespace pf
