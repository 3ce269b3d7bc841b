#pragma once
// The scene graph: owns every live object, runs the component lifecycle in creation order and
// defers destruction to the end of the frame, so nothing disappears while it is being walked.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/object.h"

namespace pf {

class ComponentRegistry;
class Log;
class Trace;

class World {
 public:
  World(ComponentRegistry& registry, Trace& trace, Log& log);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  ComponentRegistry& registry() const { return registry_; }
  Trace& trace() const { return trace_; }
  Log& log() const { return log_; }

  /// A new empty, active object at the root or under `parent`, in the current scene.
  Object& createObject(std::string name, Object* parent = nullptr);
  /// A deep copy of `original` and everything below it, with every component and its fields.
  /// References inside the copied tree point to the copies; others keep their target.
  /// The copy wakes at once when it is active.
  Object& instantiate(const Object& original, Object* parent = nullptr);
  Object& instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);

  /// Adds a component made from its registered type (scene files and copies).
  Component& addComponent(Object& object, std::unique_ptr<Component> component);

  /// Destroys the object (and its children) at the end of the frame.
  void destroy(Object& object);
  /// Destroys one component at the end of the frame.
  void destroy(Component& component);

  /// Batches of objects built together (a scene file, a copy) wake only when the outermost batch
  /// ends, after every field and reference of the batch has been set.
  void beginBatch();
  void endBatch();

  // Lookups walk live objects in creation order and skip objects being destroyed.
  /// The first active object with this tag.
  Object* findWithTag(std::string_view tag) const;
  /// Every active object with this tag, in creation order.
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  /// The first active object with this name.
  Object* findByName(std::string_view name) const;
  /// The first component of type T on an active object (or any object with includeInactive).
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Object* o : objects())
      if (includeInactive || o->activeInHierarchy())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Object* o : objects())
      if (includeInactive || o->activeInHierarchy())
        for (T* t : o->getComponents<T>()) out.push_back(t);
    return out;
  }
  /// Live objects in creation order (those being destroyed left out).
  std::vector<Object*> objects() const;
  std::vector<Object*> rootObjects() const;

  /// Build index of the scene new objects belong to.
  int currentScene() const { return currentScene_; }
  void setCurrentScene(int buildIndex) { currentScene_ = buildIndex; }

  // Frame passes, called by the engine in this order.
  /// onStart() of every component that became live since the last pass.
  void runStarts();
  /// onUpdate() of every live, started component, in creation order.
  void runUpdates();
  /// Calls `fn` for every live component in creation order (pause and focus broadcasts).
  void forEachLiveComponent(const std::function<void(Component&)>& fn);
  /// Carries out the destructions requested during the frame.
  void flushDestroyed();
  /// Destroys every object that does not survive scene loads, now.
  void unloadScene();
  /// Destroys everything, now (engine shutdown).
  void clear();

  /// Called with the id of every object or component as it is destroyed, so that tweens,
  /// delayed calls and routines owned by it die with it.
  void addDestroyListener(std::function<void(InstanceId)> listener);
  /// Called when a component stops being live (disabled, deactivated): its routines stop.
  void addDisableListener(std::function<void(Component&)> listener);

 private:
  friend class Object;
  friend class Component;
  void refresh(Component& c);
  void refreshTree(Object& o);
  void attachComponent(Object& o, std::unique_ptr<Component> c);
  void destroyNow(Object& o);
  void destroyComponentNow(Object& o, Component& c);
  void collectTree(Object& o, std::vector<Object*>& out);

  ComponentRegistry& registry_;
  Trace& trace_;
  Log& log_;
  int currentScene_ = -1;
  int batchDepth_ = 0;
  std::vector<std::unique_ptr<Object>> objects_;  // creation order
  std::vector<Component*> order_;                 // every component in creation order
  std::vector<Component*> updaters_;              // those of order_ whose onUpdate() may do something
  bool updatersKnown_ = false;                    // updaters_ is up to date with order_
  std::vector<Component*> startQueue_;
  std::vector<Component*> pendingWake_;           // made during a batch
  std::vector<Object*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::function<void(InstanceId)>> destroyListeners_;
  std::vector<std::function<void(Component&)>> disableListeners_;
};

}  // namespace pf
