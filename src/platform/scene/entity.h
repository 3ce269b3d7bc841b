#pragma once
// Identity of scene objects and components. Every object and component gets an id that is
// never reused in a run, and a table of the live ones lets references test whether their
// target still exists (see Ref).
#include <cstdint>
#include <vector>

namespace pf {

using InstanceId = std::uint64_t;

class Entity {
 public:
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  InstanceId instanceId() const { return id_; }

 protected:
  Entity();
  virtual ~Entity();

 private:
  InstanceId id_;
};

namespace detail {
/// Main thread only, like every scene operation. Ids are handed out one after another from 1
/// and never reused, so the table is indexed by id: a slot holds the live entity, or null once
/// it has gone (eight bytes an entity ever made, looked up without hashing). Only Entity writes it.
inline std::vector<Entity*>& liveEntities() {
  static std::vector<Entity*> table(1, nullptr);
  return table;
}

/// The live entity with this id, or null once it has been destroyed (or for id 0).
inline Entity* lookupLive(InstanceId id) {
  const std::vector<Entity*>& table = liveEntities();
  return id < table.size() ? table[id] : nullptr;
}
}  // namespace detail

}  // namespace pf
