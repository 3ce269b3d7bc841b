#pragma once
// A reference to a scene object or component that knows when its target is gone. Holding a
// raw pointer across frames is how a game crashes after a scene change; a Ref reads as null
// once its target has been destroyed, the way the spec's "class-wide instance references" and
// editor references behave.
#include <cstddef>

#include "platform/scene/entity.h"

namespace pf {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Entity*>(target)->instanceId() : 0) {}

  /// The target, or null when none was set or it has been destroyed.
  T* get() const { return id_ ? static_cast<T*>(detail::lookupLive(id_)) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  InstanceId id() const { return id_; }
  void reset() { id_ = 0; }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  /// Engine only: points the reference at an id (scene loading and copying).
  static Ref fromId(InstanceId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

 private:
  InstanceId id_ = 0;
};

}  // namespace pf
