#include "platform/scene/entity.h"

#include <vector>

namespace pf {
namespace {
// Main thread only, like every scene operation. Ids are handed out one after another from 1 and
// never reused, so the table is indexed by id: a slot holds the live entity, or null once it has
// gone (eight bytes an entity ever made, looked up without hashing).
std::vector<Entity*>& liveTable() {
  static std::vector<Entity*> table(1, nullptr);
  return table;
}
InstanceId nextId = 1;
}  // namespace

Entity::Entity() : id_(nextId++) {
  auto& table = liveTable();
  if (table.size() <= id_) table.resize(id_ + 1, nullptr);
  table[id_] = this;
}
Entity::~Entity() { liveTable()[id_] = nullptr; }

Entity* detail::lookupLive(InstanceId id) {
  const auto& table = liveTable();
  return id < table.size() ? table[id] : nullptr;
}

}  // namespace pf
