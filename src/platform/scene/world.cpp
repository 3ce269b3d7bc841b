/*
 * Owns the objects, and through them their components, and drives each component through waking,
 * enabling, starting, updating and destruction. Creation fills objects_ and order_, refresh()
 * brings a component's state in line with its object's activity, and newly live components queue
 * for runStarts() before runUpdates() will call them. destroy() only marks and queues;
 * flushDestroyed() does the freeing. Callbacks can change the graph at nearly every step, so
 * passes take a snapshot of instance ids and look each one up again before using it.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/log/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/field_tape.h"
#include "platform/trace/trace.h"

namespace pf {

World::World(ComponentRegistry& registry, Trace& trace, Log& log) : registry_(registry), trace_(trace), log_(log) {}

// Runs the teardown callbacks while the world's tables and listeners still exist.
World::~World() { clear(); }

Object& World::createObject(std::string name, Object* parent) {
  auto owned = std::unique_ptr<Object>(new Object(*this, std::move(name)));
  Object& o = *owned;
  o.sceneIndex_ = currentScene_;
  // The table holds pointers, so references to objects stay valid when it grows.
  objects_.push_back(std::move(owned));
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    o.hierarchyMoved();
  }
  return o;
}

void World::attachComponent(Object& o, std::unique_ptr<Component> c) {
  Component& comp = *c;
  comp.object_ = &o;
  // typeid on the reference gives the component's dynamic type. instantiate() relies on type_ and
  // cannot copy a component that has none.
  comp.type_ = registry_.find(typeid(comp));
  o.components_.push_back(std::move(c));
  order_.push_back(&comp);
  updatersKnown_ = false;
  if (batchDepth_ > 0) {
    // While held, refresh() ignores the component, so changing its state during a batch cannot
    // wake it early.
    comp.held_ = true;
    pendingWake_.push_back(&comp);
  } else {
    refresh(comp);
  }
}

Component& World::addComponent(Object& object, std::unique_ptr<Component> component) {
  Component& c = *component;
  attachComponent(object, std::move(component));
  return c;
}

void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
  // Nested batches only lower the count: from depth 2 the inner call leaves 1 and returns, and the
  // outer call does the waking.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<Component*> wake;
  wake.swap(pendingWake_);
  // All holds are released before the first onAwake(), so a callback that activates a sibling can
  // wake it right away; refresh() then finds it awoken and does not repeat the call.
  for (Component* c : wake) c->held_ = false;
  std::unordered_set<Component*> alive(wake.begin(), wake.end());
  for (Component* c : wake) {
    // A component destroyed immediately by an earlier onAwake() is gone from the table.
    if (!alive.count(c) || !detail::lookupLive(c->instanceId())) continue;
    refresh(*c);
  }
}

// Safe to repeat: awoken_, live_ and startQueued_ make each callback fire only on a real change.
// onAwake() needs an active object but not an enabled component, so a disabled component on an
// active object wakes without going live.
void World::refresh(Component& c) {
  if (c.destroying_ || c.held_) return;
  Object& o = *c.object_;
  bool active = o.activeInHierarchy() && !o.destroying_;
  if (active && !c.awoken_) {
    c.awoken_ = true;
    c.onAwake();
    if (c.destroying_) return;
    // onAwake() may have deactivated or destroyed its object, so activity is worked out again
    // before enabling.
    active = o.activeInHierarchy() && !o.destroying_;
  }
  bool shouldLive = active && c.enabled_;
  if (shouldLive && !c.live_) {
    c.live_ = true;
    c.onEnable();
    // A component switched off and on again before its first start is still queued and must not be
    // added twice.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    c.onDisable();
    for (auto& l : disableListeners_) l(c);
  }
}

void World::refreshTree(Object& o) {
  std::vector<Object*> tree;
  collectTree(o, tree);
  std::vector<InstanceId> ids;
  for (Object* t : tree)
    for (auto& c : t->components_) ids.push_back(c->instanceId());
  // Callbacks may destroy or re-parent things: look each component up again before calling it.
  for (InstanceId id : ids)
    if (auto* c = static_cast<Component*>(detail::lookupLive(id))) refresh(*c);
}

// Lists a parent before its children, so refreshTree() and the teardown reach parents first.
void World::collectTree(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (Object* c : o.children_) collectTree(*c, out);
}

void World::destroy(Object& object) {
  if (object.destroying_) return;
  std::vector<Object*> tree;
  collectTree(object, tree);
  // Marking the whole tree hides it from lookups at once and makes a later destroy() of a
  // descendant return early; only the top object needs queueing.
  for (Object* o : tree) o->destroying_ = true;
  destroyQueue_.push_back(&object);
}

void World::destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  componentDestroyQueue_.push_back(&component);
}

void World::flushDestroyed() {
  // onDestroy may ask for more destruction; carry on until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Ids rather than pointers are carried through, since destroying one entry can free another:
    // when a parent and its child were both queued, the child may already be gone by its turn.
    // Emptying the queues first lets requests made by callbacks form the next round.
    std::vector<InstanceId> comps, objs;
    for (Component* c : componentDestroyQueue_) comps.push_back(c->instanceId());
    for (Object* o : destroyQueue_) objs.push_back(o->instanceId());
    componentDestroyQueue_.clear();
    destroyQueue_.clear();
    for (InstanceId id : comps)
      if (auto* c = static_cast<Component*>(detail::lookupLive(id))) destroyComponentNow(*c->object_, *c);
    for (InstanceId id : objs)
      if (auto* o = static_cast<Object*>(detail::lookupLive(id))) destroyNow(*o);
  }
  if (std::erase(order_, nullptr) > 0) updatersKnown_ = false;  // it may hold those pointers too
  std::erase(startQueue_, nullptr);
}

void World::destroyComponentNow(Object& o, Component& c) {
  c.destroying_ = true;
  if (c.live_) {
    // Cleared before the callback, so onDisable() cannot be entered again through refresh().
    c.live_ = false;
    c.onDisable();
    for (auto& l : disableListeners_) l(c);
  }
  // onDestroy() pairs with onAwake(): a component that never woke is not told.
  if (c.awoken_) c.onDestroy();
  for (auto& l : destroyListeners_) l(c.instanceId());
  // Slots are set to null instead of erased so that a pass walking a list by index keeps its
  // place; flushDestroyed() and unloadScene() compact order_ and startQueue_ later.
  std::replace(order_.begin(), order_.end(), &c, static_cast<Component*>(nullptr));
  std::replace(updaters_.begin(), updaters_.end(), &c, static_cast<Component*>(nullptr));
  std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
  std::erase(pendingWake_, &c);
  auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == &c; });
  if (it != o.components_.end()) o.components_.erase(it);
}

// Works in stages over the whole tree: all onDisable() calls, then all onDestroy() calls, then
// listeners with component ids followed by object ids, then removal from the tables. Nothing of
// the tree is freed by this method before its last line, so callbacks can still reach their
// siblings.
void World::destroyNow(Object& root) {
  std::vector<Object*> tree;
  collectTree(root, tree);
  std::vector<InstanceId> treeIds;
  for (Object* o : tree) {
    o->destroying_ = true;
    treeIds.push_back(o->instanceId());
  }
  // First every component hears that it stops, then that it is destroyed, then the engine's
  // services drop what the objects owned (tweens, delayed calls, routines).
  for (Object* o : tree)
    for (auto& c : o->components_) {
      c->destroying_ = true;
      if (c->live_) {
        c->live_ = false;
        c->onDisable();
        for (auto& l : disableListeners_) l(*c);
      }
    }
  for (Object* o : tree)
    for (auto& c : o->components_)
      if (c->awoken_) c->onDestroy();
  std::unordered_set<Component*> dying;
  for (Object* o : tree)
    for (auto& c : o->components_) {
      dying.insert(c.get());
      for (auto& l : destroyListeners_) l(c->instanceId());
    }
  for (InstanceId id : treeIds)
    for (auto& l : destroyListeners_) l(id);
  for (auto& c : order_)
    if (dying.count(c)) c = nullptr;
  for (auto& c : updaters_)
    if (dying.count(c)) c = nullptr;
  for (auto& c : startQueue_)
    if (dying.count(c)) c = nullptr;
  std::erase_if(pendingWake_, [&](Component* c) { return dying.count(c) > 0; });
  // Unlinks the top object from a surviving parent, which would otherwise keep a pointer to freed
  // memory.
  if (root.parent_) std::erase(root.parent_->children_, &root);
  root.hierarchyMoved();
  std::unordered_set<Object*> gone(tree.begin(), tree.end());
  // What goes now is no longer waiting to go: a destroy asked during this teardown (an onDestroy
  // destroying another root that this clear reaches next) must not be flushed after it is freed.
  std::erase_if(destroyQueue_, [&](Object* o) { return gone.count(o) > 0; });
  std::erase_if(componentDestroyQueue_, [&](Component* c) { return dying.count(c) > 0; });
  std::erase_if(objects_, [&](const std::unique_ptr<Object>& o) { return gone.count(o.get()) > 0; });
}

void World::unloadScene() {
  // Destructions already requested go first, including those of persistent objects, which the loop
  // below would pass over.
  flushDestroyed();
  std::vector<InstanceId> roots;
  for (auto& o : objects_)
    if (!o->parent_ && !o->persistent_) roots.push_back(o->instanceId());
  for (InstanceId id : roots)
    if (auto* o = static_cast<Object*>(detail::lookupLive(id))) destroyNow(*o);
  if (std::erase(order_, nullptr) > 0) updatersKnown_ = false;  // it may hold those pointers too
  std::erase(startQueue_, nullptr);
}

void World::clear() {
  flushDestroyed();
  std::vector<InstanceId> roots;
  for (auto& o : objects_)
    if (!o->parent_) roots.push_back(o->instanceId());
  for (InstanceId id : roots)
    if (auto* o = static_cast<Object*>(detail::lookupLive(id))) destroyNow(*o);
  order_.clear();
  updaters_.clear();
  updatersKnown_ = false;
  startQueue_.clear();
  pendingWake_.clear();
}

void World::runStarts() {
  std::vector<Component*> queue;
  // Taking the queue over means components that go live during an onStart() wait for the next
  // call.
  queue.swap(startQueue_);
  std::vector<InstanceId> ids;
  for (Component* c : queue)
    if (c) ids.push_back(c->instanceId());
  for (InstanceId id : ids) {
    auto* c = static_cast<Component*>(detail::lookupLive(id));
    if (!c) continue;
    // Cleared even when the component is no longer live, so refresh() can queue it again once it
    // is re-enabled.
    c->startQueued_ = false;
    if (c->live_ && !c->started_ && !c->destroying_) {
      c->started_ = true;
      c->onStart();
    }
  }
}

void World::runUpdates() {
  // The components in creation order, less those whose onUpdate() is known to do nothing.
  if (!updatersKnown_) {
    updaters_.clear();
    for (Component* c : order_)
      if (c && !c->updatesNothing_) updaters_.push_back(c);
    updatersKnown_ = true;
  }
  // Components added during the pass wait for the next frame (they have not started yet).
  const std::size_t n = updaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (c && c->live_ && c->started_ && !c->destroying_ && !c->object_->destroying_) {
      c->onUpdate();
      // The flag can become set during onUpdate(); the list is then rebuilt on the next pass
      // without that component.
      if (c->updatesNothing_) updatersKnown_ = false;
    }
  }
}

void World::forEachLiveComponent(const std::function<void(Component&)>& fn) {
  std::vector<InstanceId> ids;
  for (Component* c : order_)
    if (c && c->live_) ids.push_back(c->instanceId());
  // Liveness is checked again because an earlier fn call may have disabled the component.
  for (InstanceId id : ids)
    if (auto* c = static_cast<Component*>(detail::lookupLive(id)); c && c->live_) fn(*c);
}

Object* World::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroying_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->destroying_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

Object* World::findByName(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroying_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// Includes inactive objects, unlike the lookups by tag and name. The result is a snapshot, so
// creating objects while walking it is fine.
std::vector<Object*> World::objects() const {
  std::vector<Object*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->destroying_) out.push_back(o.get());
  return out;
}

std::vector<Object*> World::rootObjects() const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->destroying_ && !o->parent_) out.push_back(o.get());
  return out;
}

void World::addDestroyListener(std::function<void(InstanceId)> listener) {
  destroyListeners_.push_back(std::move(listener));
}

void World::addDisableListener(std::function<void(Component&)> listener) {
  disableListeners_.push_back(std::move(listener));
}

// --- copies ------------------------------------------------------------------------------

namespace {
struct ClonePair {
  const Object* from;
  Object* to;
};
}  // namespace

// Copies in two passes inside a batch, so no copy wakes before its fields are filled. If the
// caller already has a batch open, waking waits for that one.
Object& World::instantiate(const Object& original, Object* parent) {
  beginBatch();
  std::vector<ClonePair> pairs;
  std::unordered_map<InstanceId, InstanceId> idMap;
  // Pass 1: the objects and empty components, so every reference target exists.
  std::function<Object&(const Object&, Object*)> cloneTree = [&](const Object& from, Object* under) -> Object& {
    Object& to = createObject(from.name_, under);
    to.tag_ = from.tag_;
    to.activeSelf_ = from.activeSelf_;
    to.initLocal(from.local_);
    idMap[from.instanceId()] = to.instanceId();
    pairs.push_back({&from, &to});
    for (auto& c : from.components_) {
      if (c->destroying_) continue;
      const ComponentType* type = c->type_;
      if (!type) {
        log_.error("Cannot copy a component of '{}': its type is not registered", from.name_);
        continue;
      }
      auto copy = type->create();
      copy->enabled_ = c->enabled_;
      Component& made = *copy;
      attachComponent(to, std::move(copy));
      idMap[c->instanceId()] = made.instanceId();
    }
    for (Object* child : from.children_)
      if (!child->destroying_) cloneTree(*child, &to);
    return to;
  };
  Object& root = cloneTree(original, parent);
  // Pass 2: every field, with references inside the copied tree moved to the copies.
  for (auto& [from, to] : pairs) {
    // j counts only the components pass 1 copied, so both passes must skip by the same conditions.
    // With A, an unregistered B and C, the copy holds A and C: A fills slot 0, B is skipped and C
    // fills slot 1.
    std::size_t j = 0;
    for (auto& c : from->components_) {
      if (c->destroying_ || !c->type_) continue;
      copyFields(*c, *to->components_[j++], idMap);
    }
  }
  endBatch();
  return root;
}

Object& World::instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
  // The outer batch delays onAwake() until the position and rotation are set; the inner
  // instantiate() merely returns to depth 1.
  beginBatch();
  Object& o = instantiate(original, parent);
  o.setPosition(position);
  o.setRotation(rotation);
  endBatch();
  return o;
}

}  // namespace pf
