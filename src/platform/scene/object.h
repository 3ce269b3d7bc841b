#pragma once
// A scene object: a name, a tag, an active switch, a placement in a hierarchy and the
// components that give it behaviour. Objects are made and destroyed through the World.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace pf {

class World;

namespace detail {
/// The component as a T, or null: what dynamic_cast answers, remembered for each kind of
/// component (its dynamic type) once asked, so that looking a component up by kind on every frame
/// costs no walk of the type hierarchy.
template <class T>
T* componentAs(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(*c);
    for (const auto& [t, is] : known)
      if (t == type) return is ? static_cast<T*>(c) : nullptr;
    T* t = dynamic_cast<T*>(c);
    known.emplace_back(type, t != nullptr);
    return t;
  } else {
    return dynamic_cast<T*>(c);
  }
}
}  // namespace detail

class Object final : public Entity {
 public:
  ~Object() override;

  World& world() const { return *world_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  /// "Untagged" unless set. Tag changes go to the trace.
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  /// The object's own switch.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every parent active.
  bool activeInHierarchy() const;
  /// Switches the object on or off; components below it get onEnable/onDisable as their
  /// effective state changes. User-interface objects trace the change.
  void setActive(bool active);

  // Placement. World space is the scene's; local space is the parent's.
  Vec3 localPosition() const { return local_.position; }
  void setLocalPosition(Vec3 p) {
    local_.position = p;
    placementMoved();
  }
  Quat localRotation() const { return local_.rotation; }
  void setLocalRotation(Quat q) {
    local_.rotation = q;
    placementMoved();
  }
  Vec3 localEulerAngles() const { return local_.rotation.eulerAngles(); }
  void setLocalEulerAngles(Vec3 degrees) {
    local_.rotation = Quat::euler(degrees);
    placementMoved();
  }
  Vec3 localScale() const { return local_.scale; }
  void setLocalScale(Vec3 s) {
    local_.scale = s;
    placementMoved();
  }
  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  /// Scale in world space, ignoring rotation (the product of the local scales up the chain).
  Vec3 lossyScale() const;
  /// A point from this object's local space to world space, and back.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  const Transform& localTransform() const { return local_; }

  // Hierarchy.
  Object* parent() const { return parent_; }
  /// Moves the object under `parent` (null: to the root). With `keepWorld` the world placement
  /// stays as it was; otherwise the local placement is kept.
  void setParent(Object* parent, bool keepWorld = true);
  std::size_t childCount() const { return children_.size(); }
  /// The i-th child, or null when out of range.
  Object* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  /// A descendant by path of names ("Panel/Button"), searching direct children at each step.
  Object* find(std::string_view path) const;
  bool isChildOf(const Object& ancestor) const;

  // Components.
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroying()) out.push_back(t);
    return out;
  }
  /// This object or the first descendant (depth first) carrying a T.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Object* c : children_)
      if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  /// Adds a component made in code. It wakes at once if the object is active.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attach(std::move(owned));
    return raw;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Marks the object to survive scene loads (only a root object can; a child is moved to the root).
  void dontDestroyOnLoad();
  /// Survives scene loads (it, or the root above it, was marked).
  bool persistent() const;
  /// Engine only (building scenes and copies): sets the tag and own switch before the object
  /// wakes, without tracing them as changes.
  void initTag(std::string tag) { tag_ = std::move(tag); }
  void initActive(bool active) { activeSelf_ = active; }
  void initLocal(const Transform& t) {
    local_ = t;
    placementMoved();
  }

  /// Counters that move on whenever any object's placement (resp. place in the hierarchy)
  /// changes. What was worked out from an object's world placement at one placement count
  /// holds while `unmovedSince` that count.
  static std::uint64_t placementEpoch() { return placementEpoch_; }
  static std::uint64_t hierarchyEpoch() { return hierarchyEpoch_; }
  /// Neither this object nor any parent has moved, turned, scaled or changed parent since the
  /// placement count `stamp`.
  bool unmovedSince(std::uint64_t stamp) const {
    for (const Object* o = this; o; o = o->parent_)
      if (o->movedAt_ > stamp) return false;
    return true;
  }

  /// Destruction has been requested (it happens at the end of the frame).
  bool destroying() const { return destroying_; }
  /// Build index of the scene the object belongs to (-1 for objects that survive scene loads).
  int sceneIndex() const { return persistent() ? -1 : sceneIndex_; }

 private:
  friend class World;
  friend class Component;
  explicit Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
  void attach(std::unique_ptr<Component> component);
  bool tracesActivation() const;
  /// This object's placement or place in the hierarchy changed: world placements worked out
  /// for it or anything below it are stale. Reads far outnumber moves (a hole tests every piece
  /// each frame, and nothing moves between the tests).
  void placementMoved() { movedAt_ = ++placementEpoch_; }
  void hierarchyMoved() {
    ++hierarchyEpoch_;
    placementMoved();
  }
  static inline std::uint64_t placementEpoch_ = 1;
  static inline std::uint64_t hierarchyEpoch_ = 1;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool persistent_ = false;
  bool destroying_ = false;
  int sceneIndex_ = -1;
  Transform local_;
  // The world position and rotation as last worked out, valid while their epoch is the current
  // one. They are the very values the chain of parents gives, only not worked out again.
  std::uint64_t movedAt_ = 0;  // the placement count of this object's own last change
  mutable std::uint64_t positionEpoch_ = 0;
  mutable std::uint64_t rotationEpoch_ = 0;
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
template <class C>
Component* pickComponent(Object& o) {
  return o.getComponent<C>();
}
}  // namespace detail

}  // namespace pf
