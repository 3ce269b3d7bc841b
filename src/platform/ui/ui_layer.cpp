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

std::vector<Object*> interfaceOrder(const World& world) {
  std::vector<Object*> objects = world.objects();
  // Most frames have no layer at all: keep creation order without sorting.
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
