#include "platform/physics2d/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <utility>

#include "platform/log/log.h"
#include "platform/physics2d/shape_frame.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace pf {

namespace {

// Solver passes per step: enough for a plank resting on two pins to stay still and fall asleep.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Corners of one physics polygon closer than this (world units) count as one: the simulation
// merges corners closer than half of it, and a polygon it is left with fewer than 3 corners of
// would silently become a 1 x 1 box.
constexpr float kCornerWeld = b2_linearSlop;
// Parts smaller than this (square world units) are dropped: slivers the cutting left.
constexpr float kMinPartArea = 1e-5f;

std::vector<std::pair<const World*, Physics2D*>>& services() {
  static std::vector<std::pair<const World*, Physics2D*>> list;  // main thread only
  return list;
}

b2BodyType toB2(BodyType2D t) {
  switch (t) {
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    case BodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

float area(const std::vector<b2Vec2>& p) {
  float twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) twice += b2Cross(p[i], p[(i + 1) % p.size()]);
  return 0.5f * twice;
}

/// Wakes every dynamic body with a fixture overlapping the box, except `self`.
class WakeInBox final : public b2QueryCallback {
 public:
  explicit WakeInBox(const b2Body* self) : self_(self) {}
  bool ReportFixture(b2Fixture* f) override {
    b2Body* b = f->GetBody();
    if (b != self_ && b->GetType() == b2_dynamicBody) b->SetAwake(true);
    return true;
  }

 private:
  const b2Body* self_;
};

}  // namespace

struct Physics2D::Impl final : b2ContactListener, b2ContactFilter {
  /// One simulated body: a Rigidbody2D's, or the fixed body of a collider without one.
  struct Body {
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null: a fixed collider's own body
    Object* object = nullptr;          // the object it follows or drives
    // The object's placement when the physics last read or wrote it: a change means someone
    // else moved the object, and the body is moved to match.
    Vec3 position;
    Quat rotation;
    Quat tilt;  // the object's rotation without its turn about z, kept while the physics turns it
    b2Vec2 bodyPosition{0, 0};
    float bodyAngle = 0;
    // The Rigidbody2D's settings as last applied.
    BodyType2D type = BodyType2D::Static;
    float gravityScale = 1, linearDamping = 0, angularDamping = 0;
  };

  /// What a collider's fixtures were built from.
  struct BuildKey {
    bool trigger = false;
    int layer = -1;
    float density = 0, friction = 0;
    std::vector<float> shape;
    ShapeFrame frame;
    bool same(const BuildKey& o) const {
      return trigger == o.trigger && layer == o.layer && density == o.density && friction == o.friction &&
             shape == o.shape && frame.near(o.frame);
    }
  };

  struct Collider {
    Collider2D* collider = nullptr;
    Body* body = nullptr;         // carries the fixtures; null until built
    std::unique_ptr<Body> own;    // its fixed body while no Rigidbody2D carries it
    std::vector<b2Fixture*> fixtures;
    BuildKey key;
    // The carrier as last looked up, good while neither the hierarchy nor the set of bodies
    // has changed since.
    Body* carrier = nullptr;
    std::uint64_t carrierHierarchy = 0, carrierBodies = 0;
    // The placement count at which the frame was last found near the one built from.
    std::uint64_t frameCheckedAt = 0;
  };

  struct Enter {
    InstanceId trigger, triggerObject, otherObject;
  };

  explicit Impl(Log& log) : log(log), world(b2Vec2(0, -9.81f)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
  }

  Log& log;
  b2World world;
  b2Vec2 gravity{0, -9.81f};
  std::map<InstanceId, std::unique_ptr<Body>> bodies;         // by Rigidbody2D, creation order
  std::map<InstanceId, std::unique_ptr<Collider>> colliders;  // by collider, creation order
  // The same records in the same order, as a list, for the point queries asked many times a frame.
  std::vector<Collider*> collidersInOrder;
  bool collidersListed = false;
  const std::vector<Collider*>& listedColliders() {
    if (!collidersListed) {
      collidersInOrder.clear();
      for (auto& [id, c] : colliders) collidersInOrder.push_back(c.get());
      collidersListed = true;
    }
    return collidersInOrder;
  }
  // Touching fixture pairs between a trigger collider and another body: a body of many parts
  // enters once.
  std::map<std::pair<const Collider*, const Body*>, int> overlaps;
  std::vector<Enter> enters;
  // Moves on whenever a body joins or leaves: carriers looked up before may have changed.
  std::uint64_t bodiesVersion = 1;
  std::vector<float> scratchShape;  // reused while checking shapes, so a step at rest allocates nothing
  // Whether the service changed the simulation (bodies, fixtures, placements, settings) since
  // its last step, and the length of that step. A world in which nothing is awake and nothing
  // was changed would come out of a step exactly as it went in, so the step is left out.
  bool touched = true;
  float lastDt = 0;

  bool restingUntouched(float dt) const {
    if (touched || dt != lastDt) return false;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
      if (b->IsAwake()) return false;
    return true;
  }

  static Collider* of(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
  static Body* of(b2Body* b) { return reinterpret_cast<Body*>(b->GetUserData().pointer); }

  // --- filtering and trigger contacts (called inside the simulation: no game code here) ---

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const Collider* ca = of(a);
    const Collider* cb = of(b);
    if (!ca || !cb) return b2ContactFilter::ShouldCollide(a, b);
    if (ca->key.trigger && cb->key.trigger) return false;
    if (ca->key.trigger || cb->key.trigger) return true;
    return ca->key.layer == -1 || cb->key.layer == -1 || ca->key.layer == cb->key.layer;
  }

  /// The trigger side and the other body of a sensor contact, or nulls.
  static std::pair<const Collider*, const Body*> triggerPair(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (a->IsSensor() == b->IsSensor()) return {nullptr, nullptr};
    if (b->IsSensor()) std::swap(a, b);
    return {of(a), of(b->GetBody())};
  }

  void BeginContact(b2Contact* contact) override {
    auto [trigger, other] = triggerPair(contact);
    if (!trigger || !other) return;
    if (++overlaps[{trigger, other}] == 1)
      enters.push_back({trigger->collider->instanceId(), trigger->collider->gameObject().instanceId(),
                        other->object->instanceId()});
  }

  void EndContact(b2Contact* contact) override {
    auto [trigger, other] = triggerPair(contact);
    if (!trigger || !other) return;
    auto it = overlaps.find({trigger, other});
    if (it != overlaps.end() && --it->second <= 0) overlaps.erase(it);
  }

  void forgetOverlaps(const Collider* trigger, const Body* other) {
    std::erase_if(overlaps, [&](const auto& e) { return e.first.first == trigger || e.first.second == other; });
  }

  // --- bodies ---

  /// Notes the object's placement and the body's as matching.
  static void remember(Body& b) {
    b.position = b.object->position();
    b.rotation = b.object->rotation();
    b.bodyPosition = b.body->GetPosition();
    b.bodyAngle = b.body->GetAngle();
    b.tilt = (b.rotation * Quat::axisAngle({0, 0, 1}, -b.bodyAngle * kRadToDeg)).normalized();
  }

  std::unique_ptr<Body> createBody(Object& object, Rigidbody2D* rb) {
    auto rec = std::make_unique<Body>();
    rec->object = &object;
    rec->rigidbody = rb;
    Pose2D pose = planarPose(object);
    b2BodyDef def;
    def.position = toB2(pose.position);
    def.angle = pose.angle;
    def.type = b2_staticBody;
    if (rb) {
      def.type = toB2(rb->bodyType);
      def.gravityScale = rb->gravityScale;
      def.linearDamping = rb->linearDamping;
      def.angularDamping = rb->angularDamping;
      rec->type = rb->bodyType;
      rec->gravityScale = rb->gravityScale;
      rec->linearDamping = rb->linearDamping;
      rec->angularDamping = rb->angularDamping;
    }
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(rec.get());
    rec->body = world.CreateBody(&def);
    touched = true;
    remember(*rec);
    return rec;
  }

  static void wakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
  }

  void wakeOverlapping(b2Body* body) {
    WakeInBox wake(body);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
      world.QueryAABB(&wake, box);
    }
  }

  void destroyBody(Body& b) {
    touched = true;
    wakeTouching(b.body);
    world.DestroyBody(b.body);  // its fixtures and contacts go with it
    b.body = nullptr;
    forgetOverlaps(nullptr, &b);
  }

  /// The Rigidbody2D's settings, applied when they changed.
  void applySettings(Body& b) {
    Rigidbody2D& rb = *b.rigidbody;
    if (rb.bodyType != b.type || rb.gravityScale != b.gravityScale || rb.linearDamping != b.linearDamping ||
        rb.angularDamping != b.angularDamping)
      touched = true;
    if (rb.bodyType != b.type) {
      b.type = rb.bodyType;
      b.body->SetType(toB2(b.type));
      b.body->SetAwake(true);
    }
    if (rb.gravityScale != b.gravityScale) {
      b.gravityScale = rb.gravityScale;
      b.body->SetGravityScale(b.gravityScale);
      b.body->SetAwake(true);
    }
    if (rb.linearDamping != b.linearDamping) {
      b.linearDamping = rb.linearDamping;
      b.body->SetLinearDamping(b.linearDamping);
    }
    if (rb.angularDamping != b.angularDamping) {
      b.angularDamping = rb.angularDamping;
      b.body->SetAngularDamping(b.angularDamping);
    }
  }

  /// Moves the body to its object when something other than the physics moved the object.
  void follow(Body& b) {
    Vec3 p = b.object->position();
    Quat q = b.object->rotation();
    if (p == b.position && q == b.rotation) return;
    Pose2D pose = planarPose(*b.object);
    touched = true;
    wakeTouching(b.body);
    b.body->SetTransform(toB2(pose.position), pose.angle);
    remember(b);
    wakeOverlapping(b.body);
    b.body->SetAwake(true);
  }

  /// Writes a moving body's place to its object.
  static void writeBack(Body& b) {
    b2Vec2 p = b.body->GetPosition();
    float a = b.body->GetAngle();
    if (p == b.bodyPosition && a == b.bodyAngle) return;
    Object& o = *b.object;
    o.setPosition({p.x, p.y, o.position().z});
    o.setRotation((b.tilt * Quat::axisAngle({0, 0, 1}, a * kRadToDeg)).normalized());
    b.position = o.position();
    b.rotation = o.rotation();
    b.bodyPosition = p;
    b.bodyAngle = a;
  }

  // --- colliders ---

  /// The body of the nearest live Rigidbody2D on the collider's object or above it.
  Body* carrierOf(const Collider2D& c) const {
    for (const Object* o = &c.gameObject(); o; o = o->parent())
      for (const auto& comp : o->components())
        if (dynamic_cast<const Rigidbody2D*>(comp.get()))
          if (auto it = bodies.find(comp->instanceId()); it != bodies.end()) return it->second.get();
    return nullptr;
  }

  static BuildKey keyOf(const Collider2D& c, const Object& carrierObject) {
    BuildKey k;
    k.trigger = c.isTrigger;
    k.layer = c.layer;
    k.density = c.density;
    k.friction = c.friction;
    c.shapeParameters(k.shape);
    k.frame = ShapeFrame::between(c.gameObject(), carrierObject);
    return k;
  }

  void destroyFixtures(Collider& c) {
    touched = true;
    if (c.body && c.body->body) {
      b2Body* b = c.body->body;
      for (b2Fixture* f : c.fixtures) {
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
          if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) e->other->SetAwake(true);
        b->DestroyFixture(f);
      }
      b->SetAwake(true);
    }
    c.fixtures.clear();
    c.body = nullptr;
    forgetOverlaps(&c, nullptr);
  }

  void addFixture(Collider& c, b2Body* body, const b2Shape& shape) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = c.key.friction;
    fd.density = c.key.trigger ? 0.0f : c.key.density;  // a trigger adds no weight
    fd.isSensor = c.key.trigger;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c.fixtures.push_back(body->CreateFixture(&fd));
    touched = true;
  }

  void addPolygon(Collider& c, b2Body* body, std::vector<b2Vec2> pts) {
    std::vector<b2Vec2> welded;
    for (const b2Vec2& p : pts)
      if (welded.empty() || b2Distance(p, welded.back()) > kCornerWeld) welded.push_back(p);
    while (welded.size() > 1 && b2Distance(welded.front(), welded.back()) <= kCornerWeld) welded.pop_back();
    if (welded.size() < 3 || std::fabs(area(welded)) < kMinPartArea) return;
    // A convex polygon with more corners than the simulation takes is cut into fans.
    for (std::size_t start = 1; start + 1 < welded.size(); start += b2_maxPolygonVertices - 2) {
      std::vector<b2Vec2> fan{welded[0]};
      for (std::size_t i = start; i < welded.size() && fan.size() < b2_maxPolygonVertices; ++i) fan.push_back(welded[i]);
      if (fan.size() < 3 || std::fabs(area(fan)) < kMinPartArea) continue;
      b2PolygonShape shape;
      shape.Set(fan.data(), static_cast<int32>(fan.size()));
      addFixture(c, body, shape);
    }
  }

  void buildFixtures(Collider& c, Body& carrier, BuildKey key) {
    c.key = std::move(key);
    c.body = &carrier;
    const ShapeFrame& frame = c.key.frame;
    ColliderShapes shapes = c.collider->shapes();
    for (const CircleShape2D& circle : shapes.circles) {
      float r = circle.radius * frame.radiusScale;
      if (!(r > kCornerWeld)) continue;
      b2CircleShape shape;
      shape.m_p = toB2(frame.apply(circle.center));
      shape.m_radius = r;
      addFixture(c, carrier.body, shape);
    }
    for (const std::vector<Vec2>& polygon : shapes.polygons) {
      std::vector<b2Vec2> pts;
      for (Vec2 p : polygon) pts.push_back(toB2(frame.apply(p)));
      addPolygon(c, carrier.body, std::move(pts));
    }
    if (c.fixtures.empty() && (!shapes.circles.empty() || !shapes.polygons.empty()))
      log.warning("Collider on '{}' is too small for the physics: it holds nothing", c.collider->gameObject().name());
    wakeOverlapping(carrier.body);
    carrier.body->SetAwake(true);
  }

  Body* cachedCarrierOf(Collider& c) {
    if (c.carrierHierarchy != Object::hierarchyEpoch() || c.carrierBodies != bodiesVersion) {
      c.carrier = carrierOf(*c.collider);
      c.carrierHierarchy = Object::hierarchyEpoch();
      c.carrierBodies = bodiesVersion;
    }
    return c.carrier;
  }

  /// Whether the collider's fixtures are already what `resolve` would build from its current
  /// fields: the same test, with the frame taken as checked while no placement has changed.
  bool upToDate(Collider& c, Body* carrier) {
    const Collider2D& col = *c.collider;
    Body* wanted = carrier ? carrier : c.own.get();
    if (!wanted || c.body != wanted) return false;
    const BuildKey& k = c.key;
    if (k.trigger != col.isTrigger || k.layer != col.layer || k.density != col.density || k.friction != col.friction)
      return false;
    scratchShape.clear();
    col.shapeParameters(scratchShape);
    if (scratchShape != k.shape) return false;
    const Object& self = col.gameObject();
    const Object& carrierObject = carrier ? *carrier->object : self;
    if (c.frameCheckedAt != 0 && self.unmovedSince(c.frameCheckedAt) && carrierObject.unmovedSince(c.frameCheckedAt))
      return true;
    if (!ShapeFrame::between(self, carrierObject).near(k.frame)) return false;
    c.frameCheckedAt = Object::placementEpoch();
    return true;
  }

  /// Puts the collider's fixtures on the body it belongs to now, built from its current fields;
  /// does nothing when that is already so.
  void resolve(Collider& c) {
    Collider2D& col = *c.collider;
    Body* carrier = cachedCarrierOf(c);
    if (upToDate(c, carrier)) return;
    c.frameCheckedAt = 0;
    Object& self = col.gameObject();
    BuildKey key = keyOf(col, carrier ? *carrier->object : self);
    Body* wanted = carrier ? carrier : c.own.get();
    if (wanted && c.body == wanted && key.same(c.key)) return;
    destroyFixtures(c);
    if (carrier && c.own) {
      destroyBody(*c.own);
      c.own.reset();
    }
    if (!carrier && !c.own) c.own = createBody(self, nullptr);
    buildFixtures(c, carrier ? *carrier : *c.own, std::move(key));
  }

  void resolveAll() {
    for (auto& [id, c] : colliders) resolve(*c);
  }

  const Body* bodyOf(const Rigidbody2D& rb) const {
    auto it = bodies.find(rb.instanceId());
    return it == bodies.end() ? nullptr : it->second.get();
  }
};

// --- the service ---------------------------------------------------------------------------

Physics2D::Physics2D(World& world, Log& log) : world_(world), impl_(std::make_unique<Impl>(log)) {
  services().emplace_back(&world_, this);
  // Take what is already live: bodies first, so that colliders land on them.
  std::vector<Collider2D*> live;
  for (Object* o : world_.objects())
    for (const auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get())) addBody(*rb);
      if (auto* col = dynamic_cast<Collider2D*>(c.get())) live.push_back(col);
    }
  for (Collider2D* c : live) addCollider(*c);
}

Physics2D::~Physics2D() {
  std::erase_if(services(), [this](const auto& e) { return e.second == this; });
}

Physics2D* Physics2D::of(const World& world) {
  auto& list = services();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->first == &world) return it->second;
  return nullptr;
}

void Physics2D::step(float dt) {
  if (!(dt > 0)) return;
  Impl& p = *impl_;
  b2Vec2 g = toB2(gravity);
  if (g != p.gravity) {
    p.gravity = g;
    p.world.SetGravity(g);
    p.touched = true;
    for (b2Body* b = p.world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
  }
  p.resolveAll();
  for (auto& [id, b] : p.bodies) {
    p.applySettings(*b);
    p.follow(*b);
  }
  for (auto& [id, c] : p.colliders)
    if (c->own) p.follow(*c->own);
  if (!p.restingUntouched(dt)) {
    p.world.Step(dt, kVelocityIterations, kPositionIterations);
    p.lastDt = dt;
  }
  p.touched = false;
  for (auto& [id, b] : p.bodies)
    if (b->type != BodyType2D::Static) Impl::writeBack(*b);
  deliverTriggerEnters();
}

void Physics2D::deliverTriggerEnters() {
  std::vector<Impl::Enter> enters;
  enters.swap(impl_->enters);
  // Game code runs here: it may destroy, disable or create anything, so every object and
  // component is looked up again by id before it is called.
  auto object = [](InstanceId id) -> Object* {
    auto* o = static_cast<Object*>(detail::lookupLive(id));
    return o && !o->destroying() ? o : nullptr;
  };
  auto tell = [&](InstanceId target, InstanceId other) {
    Object* o = object(target);
    if (!o) return;
    std::vector<InstanceId> ids;
    for (const auto& c : o->components()) ids.push_back(c->instanceId());
    for (InstanceId id : ids) {
      auto* c = static_cast<Component*>(detail::lookupLive(id));
      Object* with = object(other);
      if (!with) return;
      if (c && c->isActiveAndEnabled() && !c->destroying()) c->onTriggerEnter2D(*with);
    }
  };
  for (const Impl::Enter& e : enters) {
    auto* trigger = static_cast<Component*>(detail::lookupLive(e.trigger));
    if (!trigger || !trigger->isActiveAndEnabled()) continue;
    tell(e.triggerObject, e.otherObject);
    tell(e.otherObject, e.triggerObject);
  }
}

std::vector<Collider2D*> Physics2D::overlapPoint(Vec2 world) const {
  std::vector<Collider2D*> out;
  for (const Impl::Collider* c : impl_->listedColliders())
    if (!c->collider->isTrigger && c->collider->overlapsPoint(world)) out.push_back(c->collider);
  return out;
}

bool Physics2D::overlapPointTagged(Vec2 world, std::string_view tag) const {
  for (Impl::Collider* c : impl_->listedColliders()) {
    if (c->collider->isTrigger) continue;
    const Impl::Body* carrier = impl_->cachedCarrierOf(*c);
    const Object& owner = carrier ? carrier->rigidbody->gameObject() : c->collider->gameObject();
    if (owner.compareTag(tag) && c->collider->overlapsPoint(world)) return true;
  }
  return false;
}

const b2World& Physics2D::simulation() const { return impl_->world; }

std::size_t Physics2D::bodyCount() const { return static_cast<std::size_t>(impl_->world.GetBodyCount()); }

void Physics2D::addCollider(Collider2D& c) {
  auto [it, fresh] = impl_->colliders.try_emplace(c.instanceId());
  if (!fresh) return;
  impl_->collidersListed = false;
  it->second = std::make_unique<Impl::Collider>();
  it->second->collider = &c;
  impl_->resolve(*it->second);
}

void Physics2D::removeCollider(Collider2D& c) {
  auto it = impl_->colliders.find(c.instanceId());
  if (it == impl_->colliders.end()) return;
  Impl::Collider& rec = *it->second;
  impl_->destroyFixtures(rec);
  if (rec.own) impl_->destroyBody(*rec.own);
  impl_->colliders.erase(it);
  impl_->collidersListed = false;
}

void Physics2D::addBody(Rigidbody2D& rb) {
  auto [it, fresh] = impl_->bodies.try_emplace(rb.instanceId());
  if (!fresh) return;
  it->second = impl_->createBody(rb.gameObject(), &rb);
  ++impl_->bodiesVersion;
  impl_->resolveAll();  // colliders below it now belong to it
}

void Physics2D::removeBody(Rigidbody2D& rb) {
  auto it = impl_->bodies.find(rb.instanceId());
  if (it == impl_->bodies.end()) return;
  Impl::Body& body = *it->second;
  // Its colliders lose their fixtures with it; they find their new body at the next step (a
  // parent's Rigidbody2D, or fixed where they are), unless they go too.
  for (auto& [id, c] : impl_->colliders)
    if (c->body == &body) {
      c->fixtures.clear();
      c->body = nullptr;
      impl_->forgetOverlaps(c.get(), nullptr);
    }
  impl_->destroyBody(body);
  impl_->bodies.erase(it);
  ++impl_->bodiesVersion;
}

Rigidbody2D* Physics2D::attachedBody(const Collider2D& c) const {
  // A collider of the service keeps its carrier while neither the hierarchy nor the set of
  // bodies changes (the look-up its fixtures are built from).
  auto it = impl_->colliders.find(c.instanceId());
  const Impl::Body* b = it != impl_->colliders.end() && it->second->collider == &c ? impl_->cachedCarrierOf(*it->second)
                                                                                   : impl_->carrierOf(c);
  return b ? b->rigidbody : nullptr;
}

Vec2 Physics2D::velocity(const Rigidbody2D& rb) const {
  const Impl::Body* b = impl_->bodyOf(rb);
  if (!b) return {};
  b2Vec2 v = b->body->GetLinearVelocity();
  return {v.x, v.y};
}

void Physics2D::setVelocity(const Rigidbody2D& rb, Vec2 v) {
  if (const Impl::Body* b = impl_->bodyOf(rb)) {
    b->body->SetLinearVelocity(toB2(v));
    b->body->SetAwake(true);
    impl_->touched = true;
  }
}

float Physics2D::angularVelocity(const Rigidbody2D& rb) const {
  const Impl::Body* b = impl_->bodyOf(rb);
  return b ? b->body->GetAngularVelocity() : 0.0f;
}

bool Physics2D::isAwake(const Rigidbody2D& rb) const {
  const Impl::Body* b = impl_->bodyOf(rb);
  return b && b->body->IsAwake();
}

void Physics2D::wakeUp(const Rigidbody2D& rb) {
  if (const Impl::Body* b = impl_->bodyOf(rb)) {
    b->body->SetAwake(true);
    impl_->touched = true;
  }
}

}  // namespace pf
