#include "platform/scene/entity.h"

#include <unordered_map>

namespace pf {
namespace {
// Main thread only, like every scene operation.
std::unordered_map<InstanceId, Entity*>& liveTable() {
  static std::unordered_map<InstanceId, Entity*> table;
  return table;
}
InstanceId nextId = 1;
}  // namespace

Entity::Entity() : id_(nextId++) { liveTable().emplace(id_, this); }
Entity::~Entity() { liveTable().erase(id_); }

Entity* detail::lookupLive(InstanceId id) {
  if (id == 0) return nullptr;
  auto& table = liveTable();
  auto it = table.find(id);
  return it == table.end() ? nullptr : it->second;
}

}  // namespace pf
