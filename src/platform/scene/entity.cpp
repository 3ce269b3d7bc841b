/*
 * Hands out rising ids from 1, leaving slot 0 null, and clears an entity's slot on destruction.
 */
#include "platform/scene/entity.h"

#include <vector>

namespace pf {

namespace {
InstanceId nextId = 1;
}  // namespace

Entity::Entity() : id_(nextId++) {
  auto& table = detail::liveEntities();
  if (table.size() <= id_) table.resize(id_ + 1, nullptr);
  table[id_] = this;
}
Entity::~Entity() { detail::liveEntities()[id_] = nullptr; }

}  // namespace pf
