#pragma once
// Identity of scene objects and components. Every object and component gets an id that is
// never reused in a run, and a table of the live ones lets references test whether their
// target still exists (see Ref).
#include <cstdint>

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
/// The live entity with this id, or null once it has been destroyed (or for id 0).
Entity* lookupLive(InstanceId id);
}  // namespace detail

}  // namespace pf
