/*
 * Keeps an object's place in the tree and converts between its local placement and world space by
 * walking up the parents. World position and rotation are cached against placement epochs, so
 * whatever changes a placement or a parent has to announce the move. Changes of activity are
 * passed to the world, which refreshes the components of the subtree.
 */
#include "platform/scene/object.h"

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/trace/trace.h"

namespace pf {

Object::~Object() = default;

void Object::setTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  world_->trace().line("tag").str("object", name_).str("value", tag_);
}

// One inactive ancestor is enough to make the whole branch beneath it inactive.
bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

bool Object::tracesActivation() const {
  for (auto& c : components_)
    if (c->isUiElement()) return true;
  return false;
}

void Object::setActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  // Traced before the refresh, so this line comes ahead of anything the refresh itself traces.
  if (tracesActivation()) world_->trace().line("active").str("object", name_).boolean("value", active);
  world_->refreshTree(*this);
}

Vec3 Object::position() const {
  if (!parent_) return local_.position;
  // Epoch 0 means nothing has been cached yet. A root skips the cache, as its local position
  // already is its world position.
  if (positionEpoch_ == 0 || !unmovedSince(positionEpoch_)) {
    worldPosition_ = parent_->transformPoint(local_.position);
    positionEpoch_ = placementEpoch_;
  }
  return worldPosition_;
}

void Object::setPosition(Vec3 world) {
  local_.position = parent_ ? parent_->inverseTransformPoint(world) : world;
  placementMoved();
}

Quat Object::rotation() const {
  if (!parent_) return local_.rotation;
  if (rotationEpoch_ == 0 || !unmovedSince(rotationEpoch_)) {
    worldRotation_ = (parent_->rotation() * local_.rotation).normalized();
    rotationEpoch_ = placementEpoch_;
  }
  return worldRotation_;
}

void Object::setRotation(Quat world) {
  local_.rotation = parent_ ? (parent_->rotation().inverse() * world).normalized() : world;
  placementMoved();
}

Vec3 Object::lossyScale() const {
  Vec3 s = local_.scale;
  // Scales are multiplied axis by axis and rotations are ignored, so under a turned, unevenly
  // scaled parent this is only an approximation.
  for (const Object* o = parent_; o; o = o->parent_) s = s.scaled(o->local_.scale);
  return s;
}

Vec3 Object::transformPoint(Vec3 local) const {
  Vec3 p = local_.apply(local);
  return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Object::inverseTransformPoint(Vec3 world) const {
  // Undoes the outermost parent first and this object's own placement last, the reverse of
  // transformPoint().
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  return local_.applyInverse(p);
}

bool Object::isChildOf(const Object& ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void Object::setParent(Object* parent, bool keepWorld) {
  if (parent == parent_) return;
  // A loop would leave every walk up the parents without an end.
  if (parent && (parent == this || parent->isChildOf(*this))) {
    world_->log().error("Cannot put '{}' under '{}': that would make a loop", name_, parent->name_);
    return;
  }
  bool wasActive = activeInHierarchy();
  // The world placement has to be read while the old parent is still linked; afterwards the same
  // local values would mean another place.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  hierarchyMoved();
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 gives a local 3. An axis the parent flattens to
    // 0 cannot be recovered and becomes 0.
    local_.scale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                    ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  // Only the ancestors can have changed the outcome, so moving between two active parents causes
  // no refresh.
  if (wasActive != activeInHierarchy()) world_->refreshTree(*this);
}

// Takes one name per step: "Panel/Title" looks for Panel among the children, then for Title under
// it. The first match is final, so a second Panel is not tried when the first has no Title. An
// empty path gives null, not this object.
Object* Object::find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    const Object* next = nullptr;
    for (Object* c : at->children_)
      if (c->name_ == step && !c->destroying_) {
        next = c;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at == this ? nullptr : at);
}

void Object::attach(std::unique_ptr<Component> component) { world_->attachComponent(*this, std::move(component)); }

bool Object::persistent() const {
  const Object* root = this;
  while (root->parent_) root = root->parent_;
  return root->persistent_;
}

void Object::dontDestroyOnLoad() {
  // Persistence is read from the root alone, so a child must first become a root, keeping its
  // world placement.
  if (parent_) setParent(nullptr, true);
  persistent_ = true;
}

}  // namespace pf
