/*
 * Rebuilds the bodies and fixtures of a board's simulation in a separate Box2D world and steps
 * that world alone. Copying happens once, in the constructor, so later changes to the board do not
 * reach the copy. Joints and existing contacts are not carried over. Collision decisions still go
 * to the source world's filter with the source fixtures, so both must outlive the copy's stepping.
 */
#include "platform/physics2d/bare_board_copy.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics2d/physics2d.h"

namespace pf {

namespace {
// The service's solver passes (physics2d.cpp).
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

// Serves as the copy's contact filter itself. The world keeps a plain pointer to it, so it must
// stay at one address, which the owning unique_ptr provides.
struct BareBoardCopy::Impl final : b2ContactFilter {
  explicit Impl(const b2World& from) : world(from.GetGravity()), rule(from.GetContactManager().m_contactFilter) {
    world.SetContactFilter(this);
    std::vector<const b2Body*> bodies;
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    // The list runs newest first: copied oldest first, the copy's lists run the same way.
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) copy(**it);
  }

  // The service's rule, asked about the original fixtures.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return rule->ShouldCollide(original(a), original(b)); }

  // Works just for fixtures made by copy(), which stores the source fixture's address in the user
  // data.
  static b2Fixture* original(b2Fixture* f) { return reinterpret_cast<b2Fixture*>(f->GetUserData().pointer); }

  void copy(const b2Body& b) {
    b2BodyDef def;
    def.type = b.GetType();
    def.position = b.GetPosition();
    def.angle = b.GetAngle();
    def.linearVelocity = b.GetLinearVelocity();
    def.angularVelocity = b.GetAngularVelocity();
    def.linearDamping = b.GetLinearDamping();
    def.angularDamping = b.GetAngularDamping();
    def.allowSleep = b.IsSleepingAllowed();
    def.awake = b.IsAwake();
    def.fixedRotation = b.IsFixedRotation();
    def.bullet = b.IsBullet();
    def.enabled = b.IsEnabled();
    def.gravityScale = b.GetGravityScale();
    b2Body* made = world.CreateBody(&def);
    std::vector<const b2Fixture*> fixtures;
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    // Box2D puts each new fixture at the front of the list, so creating them in reverse restores
    // the source order.
    for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) {
      const b2Fixture& f = **it;
      b2FixtureDef fd;
      // CreateFixture() clones the shape, so the source keeps its own.
      fd.shape = f.GetShape();
      fd.friction = f.GetFriction();
      fd.restitution = f.GetRestitution();
      fd.restitutionThreshold = f.GetRestitutionThreshold();
      fd.density = f.GetDensity();
      fd.isSensor = f.IsSensor();
      fd.filter = f.GetFilterData();
      fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&f);
      made->CreateFixture(&fd);
    }
    // The masses follow from the densities as in the original; a body at rest stays asleep.
    made->SetAwake(b.IsAwake());
  }

  b2World world;
  b2ContactFilter* rule;
};

BareBoardCopy::BareBoardCopy(const Physics2D& physics) : impl_(std::make_unique<Impl>(physics.simulation())) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
BareBoardCopy::~BareBoardCopy() = default;

void BareBoardCopy::step(float dt) { impl_->world.Step(dt, kVelocityIterations, kPositionIterations); }

int BareBoardCopy::bodyCount() const { return impl_->world.GetBodyCount(); }

int BareBoardCopy::awakeCount() const {
  int n = 0;
  for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() ? 1 : 0;
  return n;
}

}  // namespace pf
