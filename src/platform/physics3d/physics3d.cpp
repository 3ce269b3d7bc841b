#include "platform/physics3d/physics3d.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/physics3d/trigger_messages.h"
#include "platform/physics3d/trigger_pairs.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace pf {

namespace {

// Broadphase groups. Triggers pair with nothing there (mask 0): their overlaps are found by
// contact tests after each step, which also see static colliders.
constexpr int kGroupDynamic = 1;
constexpr int kGroupFixed = 2;  // static colliders and kinematic bodies
constexpr int kGroupTrigger = 4;
constexpr float kLongestRay = 10000;  // metres an unlimited ray reaches
constexpr float kThinnest = 1e-4f;    // metres: no shape is thinner (objects tweened from scale 0)
constexpr float kHullMargin = 0.004f;  // metres a convex hull grows by in contacts
constexpr float kLightest = 1e-3f;    // kilograms: the mass of a body set to weigh nothing

btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform placement(Vec3 p, Quat q) {
  Quat n = q.normalized();
  return btTransform(btQuaternion(n.x, n.y, n.z, n.w), toBt(p));
}
btTransform placementOf(const Object& o) { return placement(o.position(), o.rotation()); }
btTransform placementOf(const Collider& c) { return placement(c.worldCenter(), c.gameObject().rotation()); }
// Speeds below which a body at rest for two seconds goes to sleep (m/s, rad/s).
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;

btTransform shifted(const btVector3& by) { return btTransform(btQuaternion::getIdentity(), by); }

bool nearlySame(const btTransform& a, const btTransform& b) {
  const btScalar tolerance = 1e-5f * (1 + a.getOrigin().length());
  if ((a.getOrigin() - b.getOrigin()).length() > tolerance) return false;
  for (int i = 0; i < 3; ++i)
    if ((a.getBasis()[i] - b.getBasis()[i]).length() > 1e-5f) return false;
  return true;
}

std::uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 1u; }

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return std::make_unique<btBoxShape>(btVector3(std::max(s.halfExtents.x, kThinnest),
                                                    std::max(s.halfExtents.y, kThinnest),
                                                    std::max(s.halfExtents.z, kThinnest)));
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, kThinnest));
    case ColliderShape::Kind::Convex: {
      if (s.corners.size() < 4) return std::make_unique<btSphereShape>(kThinnest);
      auto hull = std::make_unique<btConvexHullShape>();
      for (const Vec3& c : s.corners) hull->addPoint(btVector3(c.x, c.y, c.z), false);
      hull->recalcLocalAabb();
      // Bullet grows a hull by its margin; keep it a hair, so the slab touches with its own surface.
      hull->setMargin(kHullMargin);
      return hull;
    }
    case ColliderShape::Kind::Capsule: {
      const btScalar r = std::max(s.radius, kThinnest);
      const btScalar between = std::max(s.height - 2 * r, btScalar(0));  // distance of the cap centres
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, between);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, between);
      return std::make_unique<btCapsuleShape>(r, between);
    }
  }
  return nullptr;
}

struct BodyRecord;

/// What one trigger found against one other collision object in a step, where both stood and
/// which shapes both had: while neither moves and neither's shape changes, the same test finds
/// the same again (the test looks at those two objects and nothing else).
struct PairMemo {
  const btCollisionObject* other = nullptr;
  btTransform self, otherPlace;
  std::uint64_t selfShapes = 0, otherShapes = 0;
  std::vector<TriggerPairs::Overlap> found;
};

/// What the physics keeps about each collision object of the world (its user pointer points
/// here): the count of shape changes at which its own shape was last made or changed (a fresh
/// count for every object made, so an object made where a freed one lay is never taken for it),
/// and, for a static or kinematic object, the placement its broadphase box was last worked out
/// at. Such a box depends on the shape and the placement alone, so while both stay it is what
/// working it out again would give, and setting the same box again changes nothing in the
/// broadphase that anything looks at before the next step, which works every box out anew.
struct ObjectNote {
  std::uint64_t shapes = 0;
  bool boxKnown = false;  // false: just put into the world (its box there lacks the contact margin)
  btTransform boxAt;
};

void stampShapes(btCollisionObject& object, ObjectNote& note, std::uint64_t now) {
  note.shapes = now;
  note.boxKnown = false;
  object.setUserPointer(&note);
}

std::uint64_t shapesStampOf(const btCollisionObject& object) {
  const void* note = object.getUserPointer();
  return note ? static_cast<const ObjectNote*>(note)->shapes : 0;
}

bool samePlace(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof(btTransform)) == 0; }

/// The collision objects whose boxes in the broadphase meet a box.
struct BoxCandidates : btBroadphaseAabbCallback {
  std::vector<btCollisionObject*> found;
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

struct ColliderRecord {
  Collider* collider = nullptr;
  InstanceId id = 0;
  ColliderShape shape;                        // as built
  bool trigger = false;                       // as built
  std::unique_ptr<btCollisionShape> solid;    // user pointer: this record
  Rigidbody* attached = nullptr;              // its body, for triggers too
  BodyRecord* body = nullptr;                 // set: a part of this body's compound
  btTransform inBody = btTransform::getIdentity();
  std::unique_ptr<btCollisionObject> object;  // set: on its own (static collider or trigger)
  ObjectNote objectNote;                      // its object's
  // What the last look found, so that a step where nothing about the collider changed does not
  // work it all out again: its body (good while neither the hierarchy nor the set of bodies
  // changed), the placement count at which its home was found right, and the one at which its
  // own collision object was put where it is.
  Rigidbody* attachedSeen = nullptr;
  std::uint64_t attachedHierarchy = 0, attachedBodies = 0;
  std::uint64_t homeCheckedAt = 0, homeBodies = 0;
  Vec3 homeCenter;
  std::uint64_t placedAt = 0;
  Vec3 placedCenter;
  // A trigger's tests of the last step.
  std::vector<PairMemo> memo;
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  ObjectNote note;  // its body's
  std::vector<ColliderRecord*> parts;
  bool inWorld = false;
  bool kinematic = false;  // as built
  float mass = 0;          // as built
  bool placed = false;     // has been put where its object is since it was built this way
  // The centre of mass in the object's own frame: the middle of its colliders, weighted by their
  // size. The physics body sits there, so a door hinged at its edge topples like a door.
  btVector3 centre{0, 0, 0};
  Vec3 writtenPosition;    // what the last step wrote to the object
  Quat writtenRotation;
};

struct JointRecord {
  FixedJoint* joint = nullptr;
  std::unique_ptr<btFixedConstraint> constraint;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;  // null: the world
  bool warned = false;
};

/// The collider record behind a shape met by a query; compounds name their part by index.
ColliderRecord* recordOf(const btCollisionShape* shape, int index) {
  if (shape && shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(index);
  }
  return shape ? static_cast<ColliderRecord*>(shape->getUserPointer()) : nullptr;
}

/// Collects what overlaps one trigger (penetrating shapes only, not those merely near).
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const ColliderRecord& t, std::vector<TriggerPairs::Overlap>& o) : trigger(t), out(o) {}
  const ColliderRecord& trigger;
  std::vector<TriggerPairs::Overlap>& out;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != trigger.object.get();
  }
  /// Whether a shape's record would be turned away whatever touched it.
  bool refuses(const ColliderRecord* other) const {
    return !other || other == &trigger || &other->collider->gameObject() == &trigger.collider->gameObject() ||
           (other->attached && other->attached == trigger.attached);
  }
  /// Whether every shape of `object` would be turned away (a trigger against its own body):
  /// testing the pair could find nothing to keep.
  bool refusesAll(const btCollisionObject& object) const {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape && shape->isCompound()) {
      const int n = static_cast<const btCompoundShape*>(shape)->getNumChildShapes();
      for (int i = 0; i < n; ++i)
        if (!refuses(recordOf(shape, i))) return false;
      return true;
    }
    return refuses(recordOf(shape, -1));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() >= 0) return 0;
    const bool selfFirst = w0->getCollisionObject() == trigger.object.get();
    const ColliderRecord* other = recordOf((selfFirst ? w1 : w0)->getCollisionShape(), selfFirst ? index1 : index0);
    if (refuses(other)) return 0;
    out.push_back({trigger.id, other->id, trigger.collider->gameObject().instanceId(),
                   other->collider->gameObject().instanceId()});
    return 0;
  }
};

/// Keeps the nearest hit on an accepted layer; triggers count.
struct NearestHit : btCollisionWorld::RayResultCallback {
  explicit NearestHit(std::uint32_t m) : mask(m) {}
  std::uint32_t mask;
  ColliderRecord* best = nullptr;

  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* rec = recordOf(r.m_collisionObject->getCollisionShape(), index);
    if (!rec || !(mask & layerBit(rec->collider->layer))) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best = rec;
    }
    return m_closestHitFraction;
  }
};

std::vector<std::pair<const World*, Physics3D*>>& services() {
  static std::vector<std::pair<const World*, Physics3D*>> list;
  return list;
}

}  // namespace

/// Bullet lays out pools of 4096 contact manifolds and 4096 pair algorithms up front and writes
/// to every page of them (about 4 MB) when a world is made; a board needs a few dozen. Past the
/// pools Bullet takes memory from the heap, which changes nothing but where an object lives.
btDefaultCollisionConstructionInfo smallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

struct Physics3D::Impl {
  explicit Impl(Log& l) : log(l) {}
  ~Impl();

  Log& log;
  btDefaultCollisionConfiguration config{smallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btEmptyShape empty;  // the shape of a body without solid colliders
  // In the order the components joined, which is the order of every pass.
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<std::unique_ptr<JointRecord>> joints;
  TriggerPairs triggers;
  std::uint64_t bodiesVersion = 1;  // moves on whenever a body joins or leaves
  std::uint64_t shapesVersion = 1;  // moves on whenever a shape is made, changed or let go
  BoxCandidates candidates;         // reused by every trigger's test

  Rigidbody* attachedOf(ColliderRecord& r) {
    if (r.attachedHierarchy != Object::hierarchyEpoch() || r.attachedBodies != bodiesVersion) {
      r.attachedSeen = r.collider->attachedRigidbody();
      r.attachedHierarchy = Object::hierarchyEpoch();
      r.attachedBodies = bodiesVersion;
    }
    return r.attachedSeen;
  }

  BodyRecord* findBody(const Rigidbody* rb) {
    for (auto& b : bodies)
      if (b->rigidbody == rb) return b.get();
    return nullptr;
  }

  void rebuild(BodyRecord& b);
  void applyFields(BodyRecord& b);
  void detach(ColliderRecord& r);
  void home(ColliderRecord& r);
  void homeAll() {
    for (auto& r : colliders) home(*r);
  }
  void place(BodyRecord& b);
  void followObjects();
  void syncJoints();
  void dropConstraint(JointRecord& j);
  void wakeAll();
  /// Brings everything to where the scene is now: call before any query or step.
  void sync();
  /// Brings the broadphase boxes to where the objects are now.
  void refreshBoxes();
  /// Notes that the step just made worked out every box.
  void noteBoxesOfStep();
  std::vector<TriggerPairs::Overlap> overlaps();
};

Physics3D::Impl::~Impl() {
  for (auto& j : joints) dropConstraint(*j);
  for (auto& b : bodies)
    if (b->inWorld) world.removeRigidBody(b->body.get());
  for (auto& r : colliders)
    if (r->object) world.removeCollisionObject(r->object.get());
}

void Physics3D::Impl::rebuild(BodyRecord& b) {
  ++shapesVersion;
  if (b.inWorld) world.removeRigidBody(b.body.get());
  b.inWorld = false;
  // Where the object is now, read through the old centre, before the centre moves.
  const btTransform objectNow = b.body->getWorldTransform() * shifted(b.centre).inverse();
  btVector3 centre(0, 0, 0);
  btScalar volume = 0;
  for (ColliderRecord* p : b.parts) {
    btVector3 lo, hi;
    p->solid->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const btScalar v = std::max(size.x() * size.y() * size.z(), btScalar(1e-9));
    centre += p->inBody.getOrigin() * v;
    volume += v;
  }
  b.centre = volume > 0 ? centre / volume : btVector3(0, 0, 0);
  b.body->setWorldTransform(objectNow * shifted(b.centre));
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  auto compound = std::make_unique<btCompoundShape>();
  for (ColliderRecord* p : b.parts) compound->addChildShape(shifted(-b.centre) * p->inBody, p->solid.get());
  b.body->setCollisionShape(b.parts.empty() ? static_cast<btCollisionShape*>(&empty) : compound.get());
  b.compound = std::move(compound);  // the old compound is no longer used by anything
  stampShapes(*b.body, b.note, shapesVersion);

  const Rigidbody& rb = *b.rigidbody;
  if (b.kinematic != rb.isKinematic) {
    // A body switched either way starts from rest where its object is.
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.placed = false;
  }
  b.kinematic = rb.isKinematic;
  b.mass = rb.mass;
  // setMassProps flags a massless body static; a kinematic one is flagged kinematic on top, and
  // the world works out its velocity from how far it was moved in each step.
  if (b.kinematic) {
    b.body->setMassProps(0, btVector3(0, 0, 0));
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    const btScalar mass = std::max(rb.mass, kLightest);
    btVector3 inertia(mass * 0.1f, mass * 0.1f, mass * 0.1f);  // a ball of 0.5 m without colliders
    if (!b.parts.empty()) b.compound->calculateLocalInertia(mass, inertia);
    b.body->setMassProps(mass, inertia);
    b.body->setCollisionFlags(b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body->forceActivationState(ACTIVE_TAG);
    b.body->activate(true);
    // The world's own thresholds (0.8 m/s, 1 rad/s for two seconds) put a body to sleep while it
    // is still slowly tipping over; these keep it awake until it has truly come to rest.
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  }
  b.body->updateInertiaTensor();
  if (b.kinematic)
    world.addRigidBody(b.body.get(), kGroupFixed, kGroupDynamic);
  else
    world.addRigidBody(b.body.get(), kGroupDynamic, kGroupDynamic | kGroupFixed);
  b.inWorld = true;
}

void Physics3D::Impl::applyFields(BodyRecord& b) {
  const Rigidbody& rb = *b.rigidbody;
  if (rb.isKinematic != b.kinematic || rb.mass != b.mass) rebuild(b);
}

void Physics3D::Impl::detach(ColliderRecord& r) {
  ++shapesVersion;
  if (r.object) {
    world.removeCollisionObject(r.object.get());
    r.object.reset();
  }
  if (BodyRecord* b = r.body) {
    std::erase(b->parts, &r);
    r.body = nullptr;
    rebuild(*b);  // before the caller may free the shape the old compound held
  }
}

void Physics3D::Impl::home(ColliderRecord& r) {
  Collider& c = *r.collider;
  Rigidbody* attached = attachedOf(r);
  const bool trigger = c.isTrigger;
  const bool built = r.body || r.object;
  // Nothing it is built from has changed since it was last found right.
  if (built && r.solid && r.homeCheckedAt != 0 && r.homeBodies == bodiesVersion && trigger == r.trigger && attached == r.attached &&
      c.center == r.homeCenter && c.gameObject().unmovedSince(r.homeCheckedAt) &&
      (!r.body || r.body->rigidbody->gameObject().unmovedSince(r.homeCheckedAt)) && c.hasWorldShape(r.shape))
    return;
  const bool sameShape = r.solid && c.hasWorldShape(r.shape);
  BodyRecord* owner = attached ? findBody(attached) : nullptr;
  BodyRecord* into = trigger ? nullptr : owner;  // triggers stay on their own and push nothing
  const btTransform inBody =
      into ? placementOf(into->rigidbody->gameObject()).inverse() * placementOf(c) : btTransform::getIdentity();
  r.homeCheckedAt = Object::placementEpoch();
  r.homeBodies = bodiesVersion;
  r.homeCenter = c.center;
  if (built && sameShape && trigger == r.trigger && into == r.body && attached == r.attached &&
      (!into || nearlySame(inBody, r.inBody)))
    return;

  detach(r);
  ++shapesVersion;
  if (!sameShape) {
    ColliderShape shape = c.worldShape();
    r.solid = makeShape(shape);
    r.solid->setUserPointer(&r);
    r.shape = std::move(shape);
  }
  r.trigger = trigger;
  r.attached = attached;
  if (into) {
    r.body = into;
    r.inBody = inBody;
    into->parts.push_back(&r);
    rebuild(*into);
    return;
  }
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.solid.get());
  stampShapes(*r.object, r.objectNote, shapesVersion);
  r.object->setWorldTransform(placementOf(c));
  r.placedAt = 0;
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  r.object->setCollisionFlags(flags);
  world.addCollisionObject(r.object.get(), trigger ? kGroupTrigger : kGroupFixed, trigger ? 0 : kGroupDynamic);
}

void Physics3D::Impl::place(BodyRecord& b) {
  const Object& o = b.rigidbody->gameObject();
  const Vec3 p = o.position();
  const Quat q = o.rotation();
  if (b.kinematic) {
    b.body->setWorldTransform(placement(p, q) * shifted(b.centre));
    if (!b.placed) b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.placed = true;
    return;
  }
  // Gameplay moved a dynamic body's object since the last step (or it is new): it jumps there.
  if (b.placed && p == b.writtenPosition && q == b.writtenRotation) return;
  b.body->setWorldTransform(placement(p, q) * shifted(b.centre));
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  b.body->activate(true);
  b.placed = true;
  b.writtenPosition = p;
  b.writtenRotation = q;
}

void Physics3D::Impl::followObjects() {
  for (auto& r : colliders) {
    if (!r->object) continue;
    const Collider& c = *r->collider;
    if (r->placedAt != 0 && c.center == r->placedCenter && c.gameObject().unmovedSince(r->placedAt)) continue;
    r->object->setWorldTransform(placementOf(c));
    r->placedAt = Object::placementEpoch();
    r->placedCenter = c.center;
  }
}

void Physics3D::Impl::dropConstraint(JointRecord& j) {
  if (!j.constraint) return;
  world.removeConstraint(j.constraint.get());
  j.constraint.reset();
  // Something that rested on the joint must not stay asleep in the air.
  if (j.a) j.a->body->activate(true);
  if (j.b) j.b->body->activate(true);
  j.a = j.b = nullptr;
}

void Physics3D::Impl::syncJoints() {
  for (auto& jp : joints) {
    JointRecord& j = *jp;
    const Object& o = j.joint->gameObject();
    Rigidbody* own = nullptr;
    for (Rigidbody* rb : o.getComponents<Rigidbody>())
      if (rb->isActiveAndEnabled()) {
        own = rb;
        break;
      }
    BodyRecord* a = own ? findBody(own) : nullptr;
    BodyRecord* b = nullptr;
    bool holds = a != nullptr;
    if (!own && !j.warned) {
      log.warning("The FixedJoint on '{}' holds nothing: its object has no Rigidbody", o.name());
      j.warned = true;
    }
    if (holds && j.joint->connectedBody.id() != 0) {
      Rigidbody* other = j.joint->connectedBody.get();
      b = other && other->isActiveAndEnabled() ? findBody(other) : nullptr;
      holds = b && b != a;
    }
    if (j.constraint && (!holds || a != j.a || b != j.b)) dropConstraint(j);
    if (j.constraint || !holds) continue;
    const btTransform& ta = a->body->getWorldTransform();
    btRigidBody& other = b ? *b->body : btTypedConstraint::getFixedBody();
    const btTransform tb = b ? b->body->getWorldTransform() : btTransform::getIdentity();
    j.constraint = std::make_unique<btFixedConstraint>(*a->body, other, btTransform::getIdentity(), tb.inverse() * ta);
    world.addConstraint(j.constraint.get(), true);
    j.a = a;
    j.b = b;
  }
}

void Physics3D::Impl::wakeAll() {
  for (auto& b : bodies)
    if (!b->kinematic) b->body->activate(true);
}

void Physics3D::Impl::sync() {
  for (auto& b : bodies) applyFields(*b);
  homeAll();
  for (auto& b : bodies) place(*b);
  followObjects();
  syncJoints();
  refreshBoxes();
}

void Physics3D::Impl::refreshBoxes() {
  // What updateAabbs does, in its order, less the static and kinematic objects whose box is
  // known to be the same.
  btCollisionObjectArray& all = world.getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i) {
    btCollisionObject* o = all[i];
    auto* note = static_cast<ObjectNote*>(o->getUserPointer());
    const bool still = note && o->isStaticOrKinematicObject();
    if (still && note->boxKnown && samePlace(note->boxAt, o->getWorldTransform())) continue;
    world.updateSingleAabb(o);
    if (still) {
      note->boxKnown = true;
      note->boxAt = o->getWorldTransform();
    }
  }
}

void Physics3D::Impl::noteBoxesOfStep() {
  // A step works out every box, and moves no static or kinematic object.
  btCollisionObjectArray& all = world.getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i) {
    btCollisionObject* o = all[i];
    auto* note = static_cast<ObjectNote*>(o->getUserPointer());
    if (!note || !o->isStaticOrKinematicObject()) continue;
    note->boxKnown = true;
    note->boxAt = o->getWorldTransform();
  }
}

std::vector<TriggerPairs::Overlap> Physics3D::Impl::overlaps() {
  // The same as a contact test of each trigger against the world, pair by pair, with the pairs
  // where nothing moved taken from the step before.
  std::vector<TriggerPairs::Overlap> out;
  std::vector<PairMemo> next;
  for (auto& r : colliders) {
    if (!r->trigger || !r->object) continue;
    btCollisionObject* self = r->object.get();
    OverlapCollector collector(*r, out);
    btVector3 lo, hi;
    self->getCollisionShape()->getAabb(self->getWorldTransform(), lo, hi);
    candidates.found.clear();
    broadphase.aabbTest(lo, hi, candidates);
    const std::uint64_t selfShapes = r->objectNote.shapes;
    next.clear();
    for (btCollisionObject* other : candidates.found) {
      if (other == self || !collector.needsCollision(other->getBroadphaseHandle())) continue;
      PairMemo* known = nullptr;
      const std::uint64_t otherShapes = shapesStampOf(*other);
      for (PairMemo& m : r->memo)
        if (m.other == other && m.selfShapes == selfShapes && m.otherShapes == otherShapes &&
            samePlace(m.self, self->getWorldTransform()) && samePlace(m.otherPlace, other->getWorldTransform())) {
          known = &m;
          break;
        }
      if (known) {
        out.insert(out.end(), known->found.begin(), known->found.end());
        next.push_back(std::move(*known));
        known->other = nullptr;  // taken: never matched again
        continue;
      }
      const std::size_t before = out.size();
      if (!collector.refusesAll(*other)) world.contactPairTest(self, other, collector);
      next.push_back({other, self->getWorldTransform(), other->getWorldTransform(), selfShapes, otherShapes,
                      {out.begin() + static_cast<std::ptrdiff_t>(before), out.end()}});
    }
    r->memo.swap(next);
  }
  return out;
}

// --- the service -------------------------------------------------------------------------

Physics3D::Physics3D(World& world, Log& log) : world_(world), impl_(std::make_unique<Impl>(log)) {
  services().emplace_back(&world, this);
  // Components that became live before the service existed join now: bodies first, so that
  // colliders find them.
  std::vector<Object*> objects = world.objects();
  for (Object* o : objects)
    for (auto& c : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) addBody(*rb);
  for (Object* o : objects)
    for (auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* collider = dynamic_cast<Collider*>(c.get())) addCollider(*collider);
      if (auto* joint = dynamic_cast<FixedJoint*>(c.get())) addJoint(*joint);
    }
}

Physics3D::~Physics3D() {
  std::erase_if(services(), [this](const auto& s) { return s.second == this; });
}

Physics3D* Physics3D::of(const World& world) {
  auto& list = services();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->first == &world) return it->second;
  return nullptr;
}

void Physics3D::step(float dt) {
  if (!(dt > 0)) return;
  Impl& m = *impl_;
  m.sync();
  const btVector3 g = toBt(gravity);
  m.world.setGravity(g);
  for (auto& b : m.bodies) {
    if (b->kinematic) continue;
    const Rigidbody& rb = *b->rigidbody;
    b->body->setGravity(rb.useGravity ? g : btVector3(0, 0, 0));
    // Drag is a rate per second; the world takes the fraction of speed lost per second.
    b->body->setDamping(1 - std::exp(-std::max(rb.drag, 0.0f)), 1 - std::exp(-std::max(rb.angularDrag, 0.0f)));
  }
  m.world.stepSimulation(dt, 0, dt);  // exactly one step of dt
  m.noteBoxesOfStep();
  for (auto& b : m.bodies) {
    if (b->kinematic || !b->body->isActive()) continue;
    Object& o = b->rigidbody->gameObject();
    const btTransform t = b->body->getWorldTransform() * shifted(b->centre).inverse();
    o.setPosition(fromBt(t.getOrigin()));
    o.setRotation(fromBt(t.getRotation()).normalized());
    b->writtenPosition = o.position();
    b->writtenRotation = o.rotation();
  }
  // Triggers on dynamic bodies moved with them.
  m.followObjects();
  m.refreshBoxes();
  deliverTriggerEvents(m.triggers.step(m.overlaps()));
}

bool Physics3D::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
  const float length = std::min(maxDistance, kLongestRay);
  const Vec3 direction = ray.direction.normalized();
  if (!(length > 0) || direction == Vec3{}) return false;
  Impl& m = *impl_;
  m.sync();
  const btVector3 from = toBt(ray.origin);
  const btVector3 to = toBt(ray.origin + direction * length);
  NearestHit nearest(layerMask);
  m.world.rayTest(from, to, nearest);
  if (!nearest.best) return false;
  hit.collider = nearest.best->collider;
  hit.object = &hit.collider->gameObject();
  hit.distance = nearest.m_closestHitFraction * length;
  hit.point = ray.origin + direction * hit.distance;
  return true;
}

std::size_t Physics3D::bodyCount() const { return impl_->bodies.size(); }

// --- component hooks ---------------------------------------------------------------------

void Physics3D::addCollider(Collider& collider) {
  Impl& m = *impl_;
  for (auto& r : m.colliders)
    if (r->collider == &collider) return;
  auto r = std::make_unique<ColliderRecord>();
  r->collider = &collider;
  r->id = collider.instanceId();
  ColliderRecord& rec = *r;
  m.colliders.push_back(std::move(r));
  m.home(rec);
}

void Physics3D::removeCollider(Collider& collider) {
  Impl& m = *impl_;
  auto it = std::find_if(m.colliders.begin(), m.colliders.end(), [&](auto& r) { return r->collider == &collider; });
  if (it == m.colliders.end()) return;
  m.triggers.drop((*it)->id);
  m.detach(**it);
  m.colliders.erase(it);
  m.wakeAll();  // bodies resting on it fall
}

void Physics3D::addBody(Rigidbody& body) {
  Impl& m = *impl_;
  if (m.findBody(&body)) return;
  auto b = std::make_unique<BodyRecord>();
  b->rigidbody = &body;
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &m.empty);
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // gravity is set per body
  b->body->setWorldTransform(placementOf(body.gameObject()));
  b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
  b->kinematic = body.isKinematic;
  BodyRecord& rec = *b;
  m.bodies.push_back(std::move(b));
  ++m.bodiesVersion;
  m.rebuild(rec);
  m.homeAll();  // colliders on its object and below join it
}

void Physics3D::removeBody(Rigidbody& body) {
  Impl& m = *impl_;
  auto it = std::find_if(m.bodies.begin(), m.bodies.end(), [&](auto& b) { return b->rigidbody == &body; });
  if (it == m.bodies.end()) return;
  BodyRecord& b = **it;
  for (auto& j : m.joints)
    if (j->a == &b || j->b == &b) m.dropConstraint(*j);
  if (b.inWorld) m.world.removeRigidBody(b.body.get());
  for (ColliderRecord* p : b.parts) p->body = nullptr;  // they find a new home below
  m.bodies.erase(it);
  ++m.bodiesVersion;
  m.homeAll();
  m.wakeAll();
}

void Physics3D::refreshBody(Rigidbody& body) {
  if (BodyRecord* b = impl_->findBody(&body)) impl_->applyFields(*b);
}

Vec3 Physics3D::velocity(const Rigidbody& body) const {
  BodyRecord* b = impl_->findBody(&body);
  return b ? fromBt(b->body->getLinearVelocity()) : Vec3{};
}

void Physics3D::setVelocity(Rigidbody& body, Vec3 velocity) {
  BodyRecord* b = impl_->findBody(&body);
  if (!b) return;
  impl_->applyFields(*b);
  if (b->kinematic) return;
  b->body->setLinearVelocity(toBt(velocity));
  b->body->activate(true);
}

void Physics3D::addForce(Rigidbody& body, Vec3 force, ForceMode mode) {
  BodyRecord* b = impl_->findBody(&body);
  if (!b) return;
  impl_->applyFields(*b);
  if (b->kinematic) return;
  if (mode == ForceMode::Impulse)
    b->body->applyCentralImpulse(toBt(force));
  else
    b->body->applyCentralForce(toBt(force));
  b->body->activate(true);
}

void Physics3D::addJoint(FixedJoint& joint) {
  Impl& m = *impl_;
  for (auto& j : m.joints)
    if (j->joint == &joint) return;
  auto j = std::make_unique<JointRecord>();
  j->joint = &joint;
  m.joints.push_back(std::move(j));
}

void Physics3D::removeJoint(FixedJoint& joint) {
  Impl& m = *impl_;
  auto it = std::find_if(m.joints.begin(), m.joints.end(), [&](auto& j) { return j->joint == &joint; });
  if (it == m.joints.end()) return;
  m.dropConstraint(**it);
  m.joints.erase(it);
}

}  // namespace pf
