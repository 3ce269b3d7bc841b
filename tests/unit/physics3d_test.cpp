// The 3D physics the board relies on: taps cast as rays, trigger zones of hole sensors and keys,
// kinematic pieces released to fall, blasts and joints that let go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/physics3d/explosion.h"
#include "platform/physics3d/physics3d.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/trace/trace.h"

using pf::Vec3;

namespace {

// One step is 0.02 s, so steps(50) simulates one second and steps(25) half a second. The expected
// speeds and fall distances below are worked out from this value.
constexpr float kStep = 1 / 50.f;  // the engine's physics rate

/// Writes every trigger message its object gets as "<object> <phase> <other>".
class TriggerLog : public pf::Component {
 public:
  // The component keeps a reference to the caller's vector. Several logs can therefore write into
  // one list, and the order of messages across objects can be compared too.
  explicit TriggerLog(std::vector<std::string>& lines) : lines_(lines) {}
  void onTriggerEnter(pf::Object& other) override { note("enter", other); }
  void onTriggerStay(pf::Object& other) override { note("stay", other); }
  void onTriggerExit(pf::Object& other) override { note("exit", other); }

 private:
  void note(const char* phase, pf::Object& other) {
    // The tests compare these lines as whole strings, so a change to the wording or spacing here
    // breaks their expected lists.
    lines_.push_back(gameObject().name() + " " + phase + " " + other.name());
  }
  std::vector<std::string>& lines_;
};

/// Does something to the other object from inside a trigger message.
class OnEnter : public pf::Component {
 public:
  // The action runs inside the dispatch of the enter message, in the middle of physics.step(),
  // which lets a test change the world while contacts are being reported.
  explicit OnEnter(std::function<void(pf::Object&)> action) : action_(std::move(action)) {}
  void onTriggerEnter(pf::Object& other) override { action_(other); }

 private:
  std::function<void(pf::Object&)> action_;
};

/// A hole sensor as the board uses it: "Fill" while a marker stays, "Untagged" when one leaves.
class HoleSensor : public pf::Component {
 public:
  void onTriggerStay(pf::Object& other) override {
    // The tag must match the spelling the test gives its markers, with the lower-case k. Each stay
    // message sets "Fill" again, which is how the hole recovers after another marker's exit has
    // cleared it.
    if (other.compareTag("MASk")) gameObject().setTag("Fill");
  }
  void onTriggerExit(pf::Object& other) override {
    // No count of markers is kept: one leaving clears the tag even if another is still inside.
    if (other.compareTag("MASk")) gameObject().setTag("Untagged");
  }
};

// Member order matters. The world takes references to registry, trace and log, and physics takes
// the world and log, so each must be declared after what it uses; destruction then runs the other
// way round.
struct Physics3DTest : ::testing::Test {
  pf::ComponentRegistry registry;
  pf::Trace trace;
  pf::Log log;
  pf::World world{registry, trace, log};
  pf::Physics3D physics{world, log};
  std::vector<std::string> lines;

  Physics3DTest() { log.setEcho(false); }

  // The position is in world space even when a parent is given, because it is set after the object
  // has been parented. A child placed at x = 0 under a parent at x = 3 lies at x = 0.
  pf::Object& object(const char* name, Vec3 position, pf::Object* parent = nullptr) {
    pf::Object& o = world.createObject(name, parent);
    o.setPosition(position);
    return o;
  }
  // The size is the full edge length before scaling, so a unit box at z = 1 has its near face at z
  // = 0.5.
  pf::Object& box(const char* name, Vec3 position, Vec3 size = {1, 1, 1}, pf::Object* parent = nullptr) {
    pf::Object& o = object(name, position, parent);
    o.addComponent<pf::BoxCollider>()->size = size;
    return o;
  }
  pf::Object& sphere(const char* name, Vec3 position, float radius, bool trigger) {
    pf::Object& o = object(name, position);
    auto* s = o.addComponent<pf::SphereCollider>();
    s->radius = radius;
    s->isTrigger = trigger;
    return o;
  }
  // Returns the component so that a test can go on to set gravity, mass or forces before the first
  // step.
  pf::Rigidbody& body(pf::Object& o, bool kinematic) {
    auto* rb = o.addComponent<pf::Rigidbody>();
    rb->setKinematic(kinematic);
    return *rb;
  }
  void listen(pf::Object& o) { o.addComponent<TriggerLog>(lines); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) physics.step(kStep);
  }
  /// The object hit by a ray from z = -10 along +z through (x, y), or "" for none.
  std::string tap(float x, float y, std::uint32_t mask = pf::kDefaultRaycastLayers, float* distance = nullptr) {
    // The ray starts at z = -10, so a unit box centred at z = 0 is hit at distance 9.5. The
    // distance is written only on a hit; after a miss the caller's value stands.
    pf::RaycastHit hit;
    if (!physics.raycast({{x, y, -10}, {0, 0, 1}}, hit, INFINITY, mask)) return "";
    if (distance) *distance = hit.distance;
    return hit.object->name();
  }
  // Hands over the recorded messages and leaves the list empty, so each call returns just what
  // came since the previous one. Tests also call it and drop the result to forget the messages of
  // their set-up.
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

}  // namespace

// --- taps ------------------------------------------------------------------------------------

struct RayCase {
  // The name becomes part of the generated test's name, so it has to be unique within its table
  // and made of letters, digits or underscores.
  const char* name;
  std::function<void(Physics3DTest&)> build;
  std::uint32_t mask;
  const char* wantObject;  // "" for a miss
  // Not looked at when wantObject is empty.
  float wantDistance;
};

class RaycastTest : public Physics3DTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, HitsTheNearestColliderItMaySee) {
  const RayCase& c = GetParam();
  c.build(*this);
  float distance = -1;
  EXPECT_EQ(tap(0, 0, c.mask, &distance), c.wantObject);
  // Tests the first character: an empty name means a miss, and there is no distance to compare
  // then.
  if (*c.wantObject) {
    EXPECT_NEAR(distance, c.wantDistance, 0.02f);
  }
}

const RayCase kRayCases[] = {
    {"NearestOfTwoBoxes",
     [](Physics3DTest& t) {
       // The far box is made first, so returning the first collider created would fail this case.
       t.box("Far", {0, 0, 4});
       t.box("Near", {0, 0, 1});
     },
     pf::kDefaultRaycastLayers, "Near", 10.5f},
    {"SkipsTheIgnoreRaycastLayer",
     [](Physics3DTest& t) {
       t.box("Near", {0, 0, 1}).getComponent<pf::Collider>()->layer = pf::kIgnoreRaycastLayer;
       t.box("Far", {0, 0, 4});
     },
     pf::kDefaultRaycastLayers, "Far", 13.5f},
    {"IgnoreRaycastLayerHitWhenTheMaskAsks",
     [](Physics3DTest& t) {
       // Same scene as the case before, but the mask has all bits set, so the layer the default
       // mask leaves out is seen again.
       t.box("Near", {0, 0, 1}).getComponent<pf::Collider>()->layer = pf::kIgnoreRaycastLayer;
       t.box("Far", {0, 0, 4});
     },
     ~0u, "Near", 10.5f},
    {"HitsATriggerSphere", [](Physics3DTest& t) { t.sphere("Sensor", {0, 0, 2}, 0.5f, true); },
     pf::kDefaultRaycastLayers, "Sensor", 11.5f},
    {"MissesADisabledCollider",
     [](Physics3DTest& t) {
       // A second box stands behind the disabled one, which shows that the ray goes on through it
       // and does not just end there.
       t.box("Off", {0, 0, 1}).getComponent<pf::Collider>()->setEnabled(false);
       t.box("Behind", {0, 0, 4});
     },
     pf::kDefaultRaycastLayers, "Behind", 13.5f},
    {"MissesADeactivatedObject", [](Physics3DTest& t) { t.box("Hidden", {0, 0, 1}).setActive(false); },
     pf::kDefaultRaycastLayers, "", 0},
    {"BoxGrowsWithItsParentsScale",
     [](Physics3DTest& t) {
       // The holder's scale makes the unit box 4 m deep. Centred at z = 5 its near face lies at z
       // = 3, which is 13 m from the ray's start.
       pf::Object& holder = t.object("Holder", {0, 0, 5});
       holder.setLocalScale({4, 4, 4});
       t.box("Scaled", {0, 0, 5}, {1, 1, 1}, &holder);
     },
     pf::kDefaultRaycastLayers, "Scaled", 13.0f},
    {"CenterIsInTheObjectsScaledSpace",
     [](Physics3DTest& t) {
       // The object sits at y = 5, off the ray. Its collider's centre of -2.5 is doubled by the y
       // scale, which brings the box down to y = 0 and into the ray's way.
       pf::Object& o = t.box("Offset", {0, 5, 0});
       o.setLocalScale({1, 2, 1});
       o.getComponent<pf::Collider>()->center = {0, -2.5f, 0};  // 5 m down once scaled
     },
     pf::kDefaultRaycastLayers, "Offset", 9.5f},
    {"CapsuleLiesAlongItsDirection",
     [](Physics3DTest& t) {
       pf::Object& o = t.object("Capsule", {0, 0, 0});
       auto* c = o.addComponent<pf::CapsuleCollider>();
       c->radius = 0.5f;
       // The height is the whole length with the round ends included: half of 6 is 3, so the ray
       // hits after 10 - 3 = 7 m.
       c->height = 6;
       c->direction = 2;  // along the ray: its near end is 3 m before the origin
     },
     pf::kDefaultRaycastLayers, "Capsule", 7.0f},
    {"ChildColliderOfABodyIsNamedByTheRay",
     [](Physics3DTest& t) {
       // The body's own box is at x = 3, away from the ray, and only the child is in its path. The
       // hit must name the object that holds the collider, not the one that holds the body.
       pf::Object& piece = t.box("Piece", {3, 0, 0});
       t.body(piece, true);
       t.box("Knob", {0, 0, 2}, {1, 1, 1}, &piece);
     },
     pf::kDefaultRaycastLayers, "Knob", 11.5f},
    {"ChildColliderMovedOnItsBodyIsSeenThere",
     [](Physics3DTest& t) {
       pf::Object& piece = t.box("Piece", {3, 0, 0});
       t.body(piece, true);
       t.box("Knob", {0, 0, 2}, {1, 1, 1}, &piece).setPosition({0, 0, 0});  // an animation moved it
     },
     pf::kDefaultRaycastLayers, "Knob", 9.5f},
    {"MissesFromInsideTheBox", [](Physics3DTest& t) { t.box("Room", {0, 0, -10}, {4, 4, 4}); },
     pf::kDefaultRaycastLayers, "", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, RaycastTest, ::testing::ValuesIn(kRayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics3DTest, RaySeesAColliderMovedSinceTheLastStep) {
  pf::Object& bolt = box("Bolt", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  pf::Object& piece = box("Piece", {0, 0, 5});
  body(piece, true);
  // The step comes first so that both colliders have been through the simulation at their old
  // places. The moves after it are followed by no step, so the rays have to pick them up on their
  // own, for the static bolt and the kinematic piece alike.
  steps(1);
  bolt.setPosition({3, 0, 0});   // a tween moved it between two steps
  piece.setPosition({-3, 0, 0});
  EXPECT_EQ(tap(3, 0), "Bolt");
  EXPECT_EQ(tap(-3, 0), "Piece");
  // The old place must be empty too, or a collider would be hit in two spots.
  EXPECT_EQ(tap(0, 0), "");
}

TEST_F(Physics3DTest, RayMissesAColliderSwitchedOffAfterItWasHit) {
  pf::Object& bolt = box("Bolt", {0, 0, 0});
  // Asserted, because the miss checked next would prove nothing if the bolt had not been hit
  // before. No step runs in this test, so switching off and on has to reach the rays directly.
  ASSERT_EQ(tap(0, 0), "Bolt");
  bolt.getComponent<pf::Collider>()->setEnabled(false);
  EXPECT_EQ(tap(0, 0), "");
  bolt.getComponent<pf::Collider>()->setEnabled(true);
  EXPECT_EQ(tap(0, 0), "Bolt");
}

TEST_F(Physics3DTest, RayLengthLimitsTheHit) {
  box("Bolt", {0, 0, 5});
  pf::RaycastHit hit;
  // The box's near face is at z = 4.5: a ray 4 m long ends short of it, while one of 5 m reaches
  // it even though the centre is at its very end.
  EXPECT_FALSE(physics.raycast({{0, 0, 0}, {0, 0, 1}}, hit, 4.0f));
  ASSERT_TRUE(physics.raycast({{0, 0, 0}, {0, 0, 1}}, hit, 5.0f));
  EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
  EXPECT_EQ(hit.collider, hit.object->getComponent<pf::Collider>());
}

// A collider already built into the physics follows later changes of what its shape is made of:
// each case changes one field (or a parent's scale) and back again, with steps in between.
struct ShapeChange {
  const char* name;
  // The collider must also cover the origin on an object named "C", since the test taps there as
  // well. Where a builder leaves fields at their defaults, those defaults have to stay clear of x
  // = 1.5.
  std::function<pf::Collider&(Physics3DTest&)> build;  // a collider clear of x = 1.5
  std::function<void(pf::Collider&, bool grown)> change;  // grown: it reaches past x = 1.5
};

class ShapeChangeTest : public Physics3DTest, public ::testing::WithParamInterface<ShapeChange> {};

TEST_P(ShapeChangeTest, RaysSeeTheShapeAsItIsNow) {
  pf::Collider& c = GetParam().build(*this);
  // The second round repeats the change on a shape that has already been grown and shrunk. Its
  // first taps come after further steps, so they also check that the shrunken shape lasts.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    steps(2);
    EXPECT_EQ(tap(1.5f, 0), "");
    EXPECT_EQ(tap(0, 0), "C");
    GetParam().change(c, true);
    // Tapped before any step and again after two: the change must show at once and must not be
    // undone by the simulation.
    EXPECT_EQ(tap(1.5f, 0), "C");
    steps(2);
    EXPECT_EQ(tap(1.5f, 0), "C");
    GetParam().change(c, false);
    EXPECT_EQ(tap(1.5f, 0), "");
  }
}

template <class C>
C& made(Physics3DTest& t, pf::Object* parent = nullptr) {
  // The object is at the origin and its name is fixed, as the test looks for "C" whatever the
  // collider's type.
  return *t.object("C", {0, 0, 0}, parent).addComponent<C>();
}

// The corners go round the outline counterclockwise in the z = 0 plane, and half is half the edge
// length.
std::vector<Vec3> square(float half) { return {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}}; }

pf::Collider& unitSlab(Physics3DTest& t) {
  auto& slab = made<pf::ConvexCollider>(t);
  slab.points = square(0.5f);
  return slab;
}

// In each row the change casts to the type that the same row's build created. The cast is
// unchecked, so the two lambdas must be kept in step.
const ShapeChange kShapeChanges[] = {
    {"SphereRadius", [](Physics3DTest& t) -> pf::Collider& { return made<pf::SphereCollider>(t); },
     [](pf::Collider& c, bool grown) { static_cast<pf::SphereCollider&>(c).radius = grown ? 2.0f : 0.5f; }},
    {"BoxSize", [](Physics3DTest& t) -> pf::Collider& { return made<pf::BoxCollider>(t); },
     [](pf::Collider& c, bool grown) { static_cast<pf::BoxCollider&>(c).size.x = grown ? 4.0f : 1.0f; }},
    {"CapsuleHeight",
     [](Physics3DTest& t) -> pf::Collider& {
       auto& cap = made<pf::CapsuleCollider>(t);
       cap.radius = 0.2f;
       cap.height = 1;
       // Direction 0 lies along x, so the height decides the reach along x: 0.5 for height 1 and 2
       // for height 4.
       cap.direction = 0;
       return cap;
     },
     [](pf::Collider& c, bool grown) { static_cast<pf::CapsuleCollider&>(c).height = grown ? 4.0f : 1.0f; }},
    {"CapsuleRadius",
     [](Physics3DTest& t) -> pf::Collider& {
       auto& cap = made<pf::CapsuleCollider>(t);
       cap.radius = 0.2f;
       return cap;
     },
     [](pf::Collider& c, bool grown) { static_cast<pf::CapsuleCollider&>(c).radius = grown ? 2.0f : 0.2f; }},
    {"CapsuleDirection",
     [](Physics3DTest& t) -> pf::Collider& {
       auto& cap = made<pf::CapsuleCollider>(t);
       cap.radius = 0.2f;
       // Standing upright this capsule reaches only its radius of 0.2 along x; turned to direction
       // 0 it reaches 2. The direction is left at its default here, which must not be 0 for the
       // first tap to miss.
       cap.height = 4;
       return cap;
     },
     [](pf::Collider& c, bool grown) { static_cast<pf::CapsuleCollider&>(c).direction = grown ? 0 : 1; }},
    {"ConvexPoints", unitSlab,
     [](pf::Collider& c, bool grown) { static_cast<pf::ConvexCollider&>(c).points = square(grown ? 2.0f : 0.5f); }},
    {"ConvexPointsInPlace", unitSlab,
     [](pf::Collider& c, bool grown) {
       // Writes through the vector's elements, so its size and storage stay the same and only the
       // values differ. Just the corners with positive x move, giving a slab from x = -0.5 to 2,
       // and they stay positive so that the way back finds them again.
       for (Vec3& p : static_cast<pf::ConvexCollider&>(c).points) p.x = p.x > 0 ? (grown ? 2.0f : 0.5f) : p.x;
     }},
    {"ParentScale",
     [](Physics3DTest& t) -> pf::Collider& { return made<pf::BoxCollider>(t, &t.object("Parent", {0, 0, 0})); },
     [](pf::Collider& c, bool grown) { c.gameObject().parent()->setLocalScale({grown ? 4.0f : 1.0f, 1, 1}); }},
};
INSTANTIATE_TEST_SUITE_P(Cases, ShapeChangeTest, ::testing::ValuesIn(kShapeChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A slab answers whether its shape is still one made before without making its corners; the
// answer is the comparison of the shape it would make now.
TEST_F(Physics3DTest, ASlabComparesItsShapeAsTheShapeMadeNowWould) {
  struct Case {
    const char* name;
    std::function<void(pf::ConvexCollider&)> change;
    bool same;
  };
  // Rows marked true change an input that has no effect on the finished shape: a corner's own z,
  // or the sign of the depth. The others alter the outline, the scale across it or the amount of
  // depth.
  const Case cases[] = {
      {"nothing", [](pf::ConvexCollider&) {}, true},
      {"a corner moved", [](pf::ConvexCollider& c) { c.points[2].y += 0.01f; }, false},
      {"a corner's unused z", [](pf::ConvexCollider& c) { c.points[1].z = 3; }, true},
      {"a corner more", [](pf::ConvexCollider& c) { c.points.push_back({0, 0.7f, 0}); }, false},
      {"two corners left", [](pf::ConvexCollider& c) { c.points.resize(2); }, false},
      {"thicker", [](pf::ConvexCollider& c) { c.thickness = 0.3f; }, false},
      {"turned over (thickness negated)", [](pf::ConvexCollider& c) { c.thickness = -c.thickness; }, true},
      {"scaled across", [](pf::ConvexCollider& c) { c.gameObject().setLocalScale({1, 2, 1}); }, false},
      {"parent scaled in depth", [](pf::ConvexCollider& c) { c.gameObject().parent()->setLocalScale({1, 1, 2}); }, false},
      {"mirrored in depth", [](pf::ConvexCollider& c) { c.gameObject().parent()->setLocalScale({1, 1, -1}); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case gets a new parent and slab, so one case's scale or corners cannot leak into the
    // next.
    pf::Object& parent = object(k.name, {0, 0, 0});
    auto& slab = *object("Slab", {0, 0, 0}, &parent).addComponent<pf::ConvexCollider>();
    slab.points = square(0.5f);
    // A copy taken before the change; both comparisons below are made against it.
    const pf::ColliderShape before = slab.worldShape();
    k.change(slab);
    // The first check fixes what the right answer is by making the shape again, the second asks
    // the short cut. Checking both against one expected value keeps the two from drifting apart.
    EXPECT_EQ(slab.worldShape() == before, k.same);
    EXPECT_EQ(slab.hasWorldShape(before), k.same);
  }
  pf::Object& other = object("Other", {0, 0, 0});
  auto& slab = *other.addComponent<pf::ConvexCollider>();
  auto& ball = *other.addComponent<pf::SphereCollider>();
  // A slab and a sphere must never count as the same shape, whichever of the two is asked. The
  // slab has no corners set yet at this point.
  EXPECT_FALSE(slab.hasWorldShape(ball.worldShape()));
  EXPECT_FALSE(ball.hasWorldShape(slab.worldShape()));
  slab.points = square(0.5f);
  EXPECT_TRUE(slab.hasWorldShape(slab.worldShape()));
}

// --- triggers --------------------------------------------------------------------------------

TEST_F(Physics3DTest, StaticMarkerInATriggerEntersStaysEveryStepAndExitsWhenSwitchedOff) {
  pf::Object& hole = sphere("Hole", {0, 0, 0}, 0.5f, true);
  // The marker spans x = 0.05 to 0.35, well inside the ball of radius 0.5. Neither object has a
  // body, so this also shows that two static colliders report to each other.
  pf::Object& marker = box("Marker", {0.2f, 0, 0}, {0.3f, 0.3f, 0.3f});
  listen(hole);
  listen(marker);
  steps(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"Hole enter Marker", "Marker enter Hole"}));
  steps(2);
  // Two steps give two rounds of messages, and in each round the trigger's side is told before the
  // marker's. The comparison is exact, so this order is part of what is tested.
  EXPECT_EQ(take(), (std::vector<std::string>{"Hole stay Marker", "Marker stay Hole", "Hole stay Marker",
                                              "Marker stay Hole"}));
  marker.getComponent<pf::Collider>()->setEnabled(false);
  EXPECT_TRUE(take().empty()) << "the exit comes with the next step";
  steps(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"Hole exit Marker", "Marker exit Hole"}));
  steps(2);
  EXPECT_TRUE(take().empty());
}

// Objects whose components all let the messages pass still hear them once a listener joins.
TEST_F(Physics3DTest, AListenerAddedToAnObjectThatHeardNothingHearsTheNextMessages) {
  pf::Object& hole = sphere("Hole", {0, 0, 0}, 0.5f, true);
  pf::Object& marker = box("Marker", {0.2f, 0, 0}, {0.3f, 0.3f, 0.3f});
  // The contact begins during these steps with no one listening. That is why the late listener's
  // first message is a stay and not an enter.
  steps(3);
  listen(marker);
  steps(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"Marker stay Hole"}));
  listen(hole);
  marker.getComponent<pf::Collider>()->setEnabled(false);
  steps(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"Hole exit Marker", "Marker exit Hole"}));
  marker.getComponent<pf::Collider>()->setEnabled(true);
  // A step has run while the collider was off, so the contact had ended and switching it on starts
  // a new one.
  steps(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"Hole enter Marker", "Marker enter Hole"}));
}

struct Removal {
  const char* name;
  std::function<void(pf::World&, pf::Object& marker)> act;
  std::vector<std::string> wantNextStep;
};

class TriggerRemovalTest : public Physics3DTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(TriggerRemovalTest, TriggerHearsTheExitOfARemovedCollider) {
  pf::Object& hole = sphere("Hole", {0, 0, 0}, 0.5f, true);
  listen(hole);
  pf::Object& marker = box("Marker", {0, 0, 0}, {0.3f, 0.3f, 0.3f});
  steps(2);
  take();
  // The order is act, flush, step: the step has to meet a world from which a destroyed marker is
  // already gone.
  GetParam().act(world, marker);
  world.flushDestroyed();  // the end of the frame
  steps(1);
  EXPECT_EQ(take(), GetParam().wantNextStep);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerRemovalTest,
    ::testing::Values(
        Removal{"ColliderDestroyed",
                [](pf::World& w, pf::Object& m) { w.destroy(*m.getComponent<pf::Collider>()); },
                {"Hole exit Marker"}},
        Removal{"ObjectDeactivated", [](pf::World&, pf::Object& m) { m.setActive(false); }, {"Hole exit Marker"}},
        // Nothing to name as the other side any more.
        Removal{"ObjectDestroyed", [](pf::World& w, pf::Object& m) { w.destroy(m); }, {}},
        Removal{"SwitchedOffAndOnAgain",
                [](pf::World&, pf::Object& m) {
                  // Both calls fall between two steps, so no step sees the collider off and the
                  // contact simply goes on: a stay, with no exit or enter.
                  m.getComponent<pf::Collider>()->setEnabled(false);
                  m.getComponent<pf::Collider>()->setEnabled(true);
                },
                {"Hole stay Marker"}},
        Removal{"MovedAway", [](pf::World&, pf::Object& m) { m.setPosition({5, 0, 0}); }, {"Hole exit Marker"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics3DTest, KinematicBodyMovedIntoATriggerEnters) {
  pf::Object& key = sphere("Key", {0, 0, 0}, 0.5f, true);
  listen(key);
  // At x = 5 the box begins at 4.5, far from the ball's edge at 0.5. Moved to 0.8 it begins at 0.3
  // and reaches 0.2 into the ball.
  pf::Object& piece = box("Piece", {5, 0, 0});
  body(piece, true);
  steps(2);
  EXPECT_TRUE(take().empty());
  piece.setPosition({0.8f, 0, 0});  // the board carries it onto the key
  steps(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"Key enter Piece"}));
}

TEST_F(Physics3DTest, TouchingWithoutOverlapIsNoContact) {
  pf::Object& key = sphere("Key", {0, 0, 0}, 0.5f, true);
  listen(key);
  box("Near", {1.01f, 0, 0});  // 1 cm off the ball
  steps(2);
  EXPECT_TRUE(take().empty());
}

// A trigger near a moving body's parts overlaps exactly the parts that reach into it, however
// close the others come: a ball and a carried piece of a box and a slab, put in turn where the
// box or the slab reaches 1 cm into the ball or stops 1 cm short of it, with a corner or a side
// turned towards it, inside it, far away.
struct NearPass {
  const char* name;
  Vec3 at;      // where the piece is put
  float angle;  // its turn about z, degrees
  // What the key hears in the second step after the move: stays for the parts that overlap,
  // nothing for the rest. It names the part's object, not the piece that carries it.
  std::vector<std::string> heard;
};

TEST_F(Physics3DTest, TriggerHearsExactlyThePartsThatReachIntoIt) {
  // The slab is centred 3 to the right of the piece. At -2.01 its centre is at 0.99 and its near
  // face at 0.49, just inside the ball's 0.5; at -1.99 the face is at 0.51, just outside. Turned
  // by 90 degrees the slab lies 3 above the piece, so y = -3.99 puts its top at -0.49.
  const NearPass passes[] = {
      {"Far", {6, 0, 0}, 0, {}},
      {"BoxOneCentimetreIn", {0.99f, 0, 0}, 0, {"Key stay Box"}},
      {"BoxOneCentimetreShort", {1.01f, 0, 0}, 0, {}},
      {"BoxCornerTowardsIt", {1, 1, 0}, 0, {}},                  // 0.21 short, the boxes around them meet
      {"BoxSideTurnedTowardsIt", {0.8f, 0.8f, 0}, 45, {}},       // 0.13 short, the same
      {"BoxCornerIntoIt", {0.8f, 0.8f, 0}, 0, {"Key stay Box"}},
      {"SlabOneCentimetreIn", {-2.01f, 0, 0}, 0, {"Key stay Slab"}},
      {"SlabOneCentimetreShort", {-1.99f, 0, 0}, 0, {}},
      {"SlabFromBelow", {0, -3.99f, 0}, 90, {"Key stay Slab"}},
      {"BoxInside", {0, 0, 0}, 0, {"Key stay Box"}},
      {"Far", {0, 6, 0}, 0, {}},
  };
  pf::Object& key = sphere("Key", {0, 0, 0}, 0.5f, true);
  listen(key);
  pf::Object& piece = object("Piece", {6, 0, 0});
  body(piece, true);
  box("Box", {6, 0, 0}, {1, 1, 0.2f}, &piece);
  pf::Object& slab = object("Slab", {9, 0, 0}, &piece);  // 3 to the right of the box
  auto* hull = slab.addComponent<pf::ConvexCollider>();
  hull->points = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  hull->thickness = 0.2f;
  steps(1);
  for (const NearPass& p : passes) {
    SCOPED_TRACE(p.name);
    piece.setPosition(p.at);
    piece.setRotation(pf::Quat::euler({0, 0, p.angle}));
    steps(1);  // the kinematic piece is carried there
    take();
    steps(1);  // and stays
    std::vector<std::string> heard = take();
    // Exits are left out because the table only says which parts are in contact now. An enter is
    // kept, so a part noticed one step late would fail the comparison.
    std::erase_if(heard, [](const std::string& l) { return l.find(" exit ") != std::string::npos; });
    EXPECT_EQ(heard, p.heard);
  }
}

TEST_F(Physics3DTest, TriggerOnAFallingBodyMeetsAStaticMarker) {
  pf::Object& drop = object("Drop", {0, 3, 0});
  body(drop, false);
  auto* zone = drop.addComponent<pf::SphereCollider>();
  zone->isTrigger = true;
  zone->radius = 0.3f;
  listen(drop);
  box("Floor marker", {0, 0, 0}, {2, 0.2f, 2});
  // This local hides the fixture's steps() helper, which is why the loop calls physics.step()
  // itself. The limit of 100 steps, or 2 s, ends the loop if no message ever comes.
  int steps = 0;
  while (lines.empty() && steps < 100) {
    physics.step(kStep);
    ++steps;
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Drop enter Floor marker");
  // The zone's radius of 0.3 above the marker's top at 0.1 gives first contact at y = 0.4. After
  // falling 2.6 m the body covers about 0.14 m a step, and the tolerance allows for that.
  EXPECT_NEAR(drop.position().y, 0.4f, 0.25f) << "it was met on the way down, not before";
}

TEST_F(Physics3DTest, TriggerDoesNotHearItsOwnBody) {
  pf::Object& piece = box("Piece", {0, 0, 0});
  body(piece, true);
  pf::Object& sensor = sphere("Sensor", {0, 0, 0}, 0.4f, true);
  // As a child of the piece the sensor belongs to the same body as the box it overlaps completely,
  // so the silence comes from the shared body and not from distance.
  sensor.setParent(&piece);
  listen(sensor);
  steps(2);
  EXPECT_TRUE(take().empty());
}

TEST_F(Physics3DTest, MarkerLeavingWhileAnotherStaysLeavesTheHoleUntaggedUntilTheNextStep) {
  pf::Object& hole = sphere("Hole", {0, 0, 0}, 0.5f, true);
  hole.addComponent<HoleSensor>();
  pf::Object& first = box("First", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  box("Second", {0.2f, 0, 0}, {0.2f, 0.2f, 0.2f}).setTag("MASk");
  first.setTag("MASk");
  // Two steps are needed: the first brings the enter messages, which the sensor does not handle,
  // and the second the stays that set "Fill".
  steps(2);
  ASSERT_EQ(hole.tag(), "Fill");
  first.setPosition({5, 0, 0});
  steps(1);
  // In this step the second marker's stay sets "Fill" and the first one's exit clears it. The
  // result depends on exits being delivered after stays; the next step's stay then restores the
  // tag.
  EXPECT_EQ(hole.tag(), "Untagged");
  steps(1);
  EXPECT_EQ(hole.tag(), "Fill");
}

TEST_F(Physics3DTest, HandlerMaySwitchOffTheTouchingColliderAndDestroyItsObject) {
  pf::Object& key = sphere("Key", {0, 0, 0}, 0.5f, true);
  listen(key);
  // Added after the log, so the key's enter is written down before this action takes the other
  // side apart.
  key.addComponent<OnEnter>([this](pf::Object& other) {
    other.getComponent<pf::Collider>()->setEnabled(false);
    world.destroy(other);
  });
  pf::Object& piece = box("Piece", {0, 0, 0});
  body(piece, true);
  listen(piece);
  steps(1);
  // The key's recorder came first; the piece still hears its side of the same contact.
  EXPECT_EQ(take(), (std::vector<std::string>{"Key enter Piece", "Piece enter Key"}));
  world.flushDestroyed();
  // With the piece destroyed there is no other object left to name, so not even an exit may
  // arrive.
  steps(2);
  EXPECT_TRUE(take().empty());
}

// --- bodies ----------------------------------------------------------------------------------

TEST_F(Physics3DTest, DynamicBodyFallsUnderGravity) {
  pf::Object& piece = box("Piece", {0, 10, 0});
  body(piece, false);
  steps(50);
  const float t = 50 * kStep;
  // After 1 s the formula gives 10 - 4.905 = 5.095. Moving in steps differs from it by about half
  // a step's travel, roughly 0.1 m here, and the tolerance of 0.196 leaves room for that.
  EXPECT_NEAR(piece.position().y, 10 - 9.81f * t * t / 2, 9.81f * t * kStep);
  EXPECT_NEAR(piece.getComponent<pf::Rigidbody>()->velocity().y, -9.81f * t, 0.01f);
}

TEST_F(Physics3DTest, KinematicBodyStaysWhereItsObjectIs) {
  pf::Object& piece = box("Piece", {0, 10, 0});
  body(piece, true);
  steps(50);
  // Compared exactly: a kinematic body's object must not pick up even a rounding error from the
  // simulation.
  EXPECT_EQ(piece.position(), (Vec3{0, 10, 0}));
}

TEST_F(Physics3DTest, ReleasedKinematicBodyFallsFromWhereItWasCarried) {
  pf::Object& piece = box("Piece", {0, 10, 0});
  pf::Rigidbody& rb = body(piece, true);
  steps(10);
  piece.setPosition({2, 4, 0});  // the board physics carried it down
  // This step carries the body 2 m sideways and 6 m down in 0.02 s, a speed of 100 and 300 m/s.
  // None of it may remain after the release, or the piece would be nowhere near the heights
  // checked below.
  steps(1);
  rb.setKinematic(false);  // caught
  EXPECT_FALSE(rb.kinematic());
  steps(50);
  const float t = 50 * kStep;
  EXPECT_NEAR(piece.position().x, 2, 1e-4f);
  EXPECT_NEAR(piece.position().y, 4 - 9.81f * t * t / 2, 9.81f * t * kStep) << "starts from rest";
}

TEST_F(Physics3DTest, BodyWithoutGravityStaysPut) {
  pf::Object& piece = box("Piece", {0, 10, 0});
  body(piece, false).useGravity = false;
  steps(25);
  EXPECT_NEAR(piece.position().y, 10, 1e-5f);
}

TEST_F(Physics3DTest, FallingBodyLandsOnAStaticFloor) {
  box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  pf::Object& piece = box("Piece", {0, 3, 0});
  body(piece, false);
  // The fall of 2.5 m takes about 0.7 s, so 3 s leave time to settle. The floor's top is at y = 0
  // and the box rests with its centre at 0.5.
  steps(150);
  EXPECT_NEAR(piece.position().y, 0.5f, 0.05f);
}

// A body turns about the middle of its colliders, not about its object's origin: a cage door
// whose origin is its bottom hinge, leaning a little, falls flat once it is let go; upright on
// its hinge it would balance forever if the body sat at the origin.
TEST_F(Physics3DTest, ABodyTurnsAboutTheMiddleOfItsColliders) {
  box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  pf::Object& door = object("cagedoor", {0, 0.02f, 0});
  door.setRotation(pf::Quat::euler({6, 0, 0}));
  auto* panel = door.addComponent<pf::BoxCollider>();
  panel->size = {2.5f, 3.8f, 0.2f};
  // Half the height up and half the width to the side, which puts the object's origin at a bottom
  // corner of the panel. Object and body centre are therefore far apart, and positions have to be
  // converted between them.
  panel->center = {-1.25f, 1.9f, 0};
  pf::Rigidbody& rb = body(door, true);
  steps(5);
  EXPECT_NEAR(door.position().y, 0.02f, 1e-5f) << "a kinematic body stays where its object is";
  rb.setKinematic(false);
  steps(1);
  EXPECT_NEAR(door.position().y, 0.02f, 0.01f) << "letting go does not move the object";
  steps(200);
  // The y part of the turned up axis is 1 when the door stands and 0 when it lies flat. A value
  // below 0.2 means within about 12 degrees of flat, and abs() accepts a fall to either side.
  const Vec3 up = door.rotation().rotate({0, 1, 0});
  EXPECT_LT(std::abs(up.y), 0.2f) << "lies flat on the floor";
}

TEST_F(Physics3DTest, ChildColliderFallsWithItsBody) {
  pf::Object& piece = object("Piece", {0, 10, 0});
  body(piece, false);
  box("Mesh", {0, 10, 0}, {1, 1, 1}, &piece);
  steps(50);
  pf::Object* mesh = piece.child(0);
  EXPECT_LT(mesh->position().y, 6);
  // Tapping at the mesh's present height shows that the collider fell along with the object; the
  // tap at the old height of 10 must then find nothing.
  EXPECT_EQ(tap(0, mesh->position().y), "Mesh");
  EXPECT_EQ(tap(0, 10), "") << "no copy of the collider left behind";
}

TEST_F(Physics3DTest, GameplayMayMoveADynamicBody) {
  pf::Object& piece = box("Piece", {0, 10, 0});
  body(piece, false);
  steps(5);
  piece.setPosition({7, 0, 0});
  steps(1);
  EXPECT_NEAR(piece.position().x, 7, 1e-5f);
  // The move replaces the position but the body stays dynamic, so it is already below the y = 0 it
  // was put at after one step.
  EXPECT_LT(piece.position().y, 0);
}

TEST_F(Physics3DTest, ForcesAccelerateByMass) {
  struct Case {
    pf::ForceMode mode;
    Vec3 push;
    float mass;
    float wantSpeed;  // m/s after one step
  };
  // Both rows end at 2 m/s: an impulse of 4 on mass 2 gives 4 / 2 at once, while a force of 100 on
  // mass 1 acts for one step, 100 * 0.02.
  const Case cases[] = {{pf::ForceMode::Impulse, {4, 0, 0}, 2, 2}, {pf::ForceMode::Force, {100, 0, 0}, 1, 100 * kStep}};
  for (const Case& c : cases) {
    pf::Object& o = box("Push", {0, 0, 0});
    pf::Rigidbody& rb = body(o, false);
    rb.useGravity = false;
    rb.mass = c.mass;
    rb.addForce(c.push, c.mode);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.wantSpeed, 1e-3f) << static_cast<int>(c.mode);
    // The next case puts its box in the same place, and two overlapping bodies would push each
    // other and spoil the speed.
    o.setActive(false);
  }
}

TEST_F(Physics3DTest, KinematicBodyIgnoresForces) {
  pf::Object& lock = box("Lock", {0, 0, 0});
  pf::Rigidbody& rb = body(lock, true);
  // Both ways of setting a body in motion are tried, an impulse and a velocity written directly.
  rb.addForce({0, 100, 0}, pf::ForceMode::Impulse);
  rb.setVelocity({0, 100, 0});
  steps(5);
  EXPECT_EQ(lock.position(), (Vec3{0, 0, 0}));
}

TEST(ExplosionImpulse, PushesAwayAndFallsOffToTheRadius) {
  struct Case {
    Vec3 body, blast;
    float radius, up;
    Vec3 want;
  };
  // The strength is 10 * (1 - distance / radius), directed away from the blast: at distance 1 of 4
  // that is 7.5. The lift lowers the blast point, so a body at the centre with lift 0.1 is 0.1
  // above it and gets 10 * 0.9 = 9 straight up.
  const Case cases[] = {
      {{1, 0, 0}, {0, 0, 0}, 2, 0, {5, 0, 0}},             // half way out: half the force
      {{0, -1, 0}, {0, 0, 0}, 4, 0, {0, -7.5f, 0}},        // down as well
      {{3, 0, 0}, {0, 0, 0}, 2, 0, {0, 0, 0}},             // outside
      {{0, 0, 0}, {0, 0, 0}, 1, 0, {0, 0, 0}},             // at the centre: no way to go
      {{0, 0, 0}, {0, 0, 0}, 1, 0.1f, {0, 9, 0}},          // the chain blast: centred on the body, lifted
      {{1, 0, 0}, {0, 0, 0}, 0, 0, {0, 0, 0}},             // no radius
  };
  for (const Case& c : cases) {
    Vec3 got = pf::explosionImpulse(c.body, 10, c.blast, c.radius, c.up);
    EXPECT_NEAR(got.x, c.want.x, 1e-4f);
    EXPECT_NEAR(got.y, c.want.y, 1e-4f);
    EXPECT_NEAR(got.z, c.want.z, 1e-4f);
  }
}

TEST_F(Physics3DTest, ExplosionWakesASleepingBodyAndPushesItAway) {
  pf::Object& chain = box("Chain", {1, 0, 0});
  pf::Rigidbody& rb = body(chain, false);
  rb.useGravity = false;
  steps(150);  // long enough at rest to fall asleep
  rb.addExplosionForce(10, {0, 0, 0}, 2);
  steps(1);
  // Distance 1 of radius 2 halves the force of 10 to an impulse of 5, which equals the speed only
  // for a mass of 1. The mass is left at its default here, so the check depends on that too.
  EXPECT_NEAR(rb.velocity().x, 5, 0.01f);
  EXPECT_GT(chain.position().x, 1.05f);
}

TEST_F(Physics3DTest, ReleasedChainIsBlastedUpwardsTheFrameItIsReleased) {
  pf::Object& ape = object("Ape", {0, 5, 0});
  pf::Object& chain = box("Chain", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, &ape);
  pf::Rigidbody& rb = body(chain, true);
  steps(3);
  // The chain is detached, released and blasted before any step runs. The impulse must reach a
  // body that was kinematic at the last step and must not be dropped.
  chain.setParent(nullptr);
  rb.setKinematic(false);
  rb.addExplosionForce(5, chain.position(), 1, 0.1f);
  steps(1);
  // The blast is centred on the chain and lowered by 0.1, so it pushes up with 5 * 0.9 = 4.5; one
  // step of gravity takes off 0.196.
  EXPECT_NEAR(rb.velocity().y, 4.5f - 9.81f * kStep, 0.01f);
}

TEST_F(Physics3DTest, JointHoldsABodyToTheWorldUntilDestroyed) {
  pf::Object& piece = box("Piece", {0, 5, 0});
  body(piece, false);
  // With no connectedBody set the joint ties the piece to the world.
  auto* joint = piece.addComponent<pf::FixedJoint>();
  steps(150);  // held long enough to fall asleep
  EXPECT_NEAR(piece.position().y, 5, 0.01f);
  // Nothing else touches the piece, so removing the joint has to wake the body by itself, or it
  // would go on hanging asleep in the air.
  world.destroy(*joint);
  world.flushDestroyed();
  steps(25);
  EXPECT_LT(piece.position().y, 4.5f);
}

TEST_F(Physics3DTest, JointHoldsABodyToAnotherUntilDestroyed) {
  // The bolt ends at x = 0.1 and the piece begins at 0.5. They never touch, so only the joint can
  // hold the piece or lift it.
  pf::Object& bolt = box("Bolt", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
  pf::Rigidbody& boltBody = body(bolt, true);
  pf::Object& piece = box("Piece", {1, 5, 0});
  body(piece, false);
  auto* joint = piece.addComponent<pf::FixedJoint>();
  joint->connectedBody = &boltBody;
  steps(25);
  // The bolt jumps 1 m within one step, and the following half second gives the joint time to draw
  // the piece after it.
  bolt.setPosition({0, 6, 0});  // the piece hangs on the bolt and follows it
  steps(25);
  EXPECT_NEAR(piece.position().y, 6, 0.05f);
  world.destroy(*joint);
  world.flushDestroyed();
  steps(25);
  EXPECT_LT(piece.position().y, 5.5f);
}

TEST_F(Physics3DTest, JointWhoseConnectedBodyIsGoneHoldsNothing) {
  pf::Object& bolt = box("Bolt", {0, 5, 0});
  pf::Rigidbody& boltBody = body(bolt, true);
  pf::Object& piece = box("Piece", {2, 5, 0});
  body(piece, false);
  piece.addComponent<pf::FixedJoint>()->connectedBody = &boltBody;
  steps(5);
  // The bolt goes while the joint component stays. It must not turn into a joint to the world, as
  // one without a connected body would be, or the piece would never fall.
  world.destroy(bolt);
  world.flushDestroyed();
  steps(25);
  EXPECT_LT(piece.position().y, 4.5f);
}

TEST_F(Physics3DTest, BodyCountFollowsLiveBodies) {
  pf::Object& a = box("A", {0, 0, 0});
  body(a, true);
  pf::Object& b = box("B", {3, 0, 0});
  pf::Rigidbody& rb = body(b, false);
  // Kinematic and dynamic bodies both count, and no step runs in this test: the number has to
  // follow adding, disabling and destroying directly.
  EXPECT_EQ(physics.bodyCount(), 2u);
  rb.setEnabled(false);
  EXPECT_EQ(physics.bodyCount(), 1u);
  EXPECT_EQ(tap(3, 0), "B") << "its collider stays, now static";
  world.destroy(a);
  world.flushDestroyed();
  EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST(Physics3DLife, ServiceMadeAfterTheSceneTakesItsCollidersAndBodies) {
  pf::ComponentRegistry registry;
  pf::Trace trace;
  pf::Log log;
  pf::World world{registry, trace, log};
  pf::Object& bolt = world.createObject("Bolt");
  bolt.addComponent<pf::BoxCollider>();
  // The field is set directly while no physics service exists yet, so the service has to read the
  // flag from the component when it takes the body over.
  bolt.addComponent<pf::Rigidbody>()->isKinematic = true;
  // Made last on purpose, which is why this test builds its own world: the fixture creates its
  // service before any object.
  pf::Physics3D physics{world, log};
  EXPECT_EQ(pf::Physics3D::of(world), &physics);
  EXPECT_EQ(physics.bodyCount(), 1u);
  pf::RaycastHit hit;
  EXPECT_TRUE(physics.raycast({{0, 0, -5}, {0, 0, 1}}, hit));
  world.clear();  // the world empties while the service still runs
  // The service outlives the objects here, so clearing the world must also take their colliders
  // out of the ray's sight.
  EXPECT_FALSE(physics.raycast({{0, 0, -5}, {0, 0, 1}}, hit));
}

TEST_F(Physics3DTest, MovingKinematicBodyKnocksADynamicOneAlong) {
  pf::Object& paddle = box("Paddle", {0, 0, 0});
  body(paddle, true);
  pf::Object& ball = box("Ball", {2, 0, 0}, {0.5f, 0.5f, 0.5f});
  pf::Rigidbody& rb = body(ball, false);
  rb.useGravity = false;
  // The paddle moves 0.04 m a step and ends at x = 1.6. Its front face reaches the ball's near
  // side at 1.75 when the paddle is at 1.25, after about 31 steps, so the last steps are spent
  // pushing.
  for (int i = 1; i <= 40; ++i) {
    paddle.setPosition({i * 2 * kStep, 0, 0});  // 2 m/s along x
    steps(1);
  }
  EXPECT_GT(rb.velocity().x, 1.5f) << "the paddle's speed went into the ball";
}

// A diagonal plank's wood is a slab along its diagonal: a key-sized trigger inside the box around
// it but off its wood is not touched; one on the wood is.
TEST_F(Physics3DTest, AConvexSlabTouchesWithItsOwnShapeNotTheBoxAroundIt) {
  pf::Object& plank = object("Plank", {0, 0, 0});
  auto* slab = plank.addComponent<pf::ConvexCollider>();
  // A plank 0.9 wide from (-2, -2) to (2, 2).
  const float h = 0.45f / 1.41421f;
  // h is the half width of 0.45 split equally over x and y, so each corner is moved at right
  // angles to the diagonal. The box around the plank then reaches about 2.32 each way and easily
  // contains both balls.
  slab->points = {{-2 + h, -2 - h, 0}, {2 + h, 2 - h, 0}, {2 - h, 2 + h, 0}, {-2 - h, -2 + h, 0}};
  slab->thickness = 0.1f;
  body(plank, true);
  // The wood ends 0.45 from the diagonal and the ball's radius is 0.3, which leaves a gap of about
  // 0.95.
  pf::Object& off = sphere("OffTheWood", {1.4f, -1.0f, 0}, 0.3f, true);  // in the box, 1.7 from the diagonal
  pf::Object& on = sphere("OnTheWood", {-1.0f, -0.8f, 0}, 0.3f, true);
  listen(off);
  listen(on);
  steps(2);
  EXPECT_EQ(take(), (std::vector<std::string>{"OnTheWood enter Plank", "OnTheWood stay Plank"}));
}

namespace {

// A trigger and a marker that stood still for a while: the next step must still see whatever
// changes about either (the pair's last result is kept only while neither moves nor changes).
struct StillPairChange {
  const char* name;
  std::function<void(pf::Object& hole, pf::Object& marker)> change;
  bool overlapsAfter;
};

class StillTriggerPair : public Physics3DTest, public ::testing::WithParamInterface<StillPairChange> {};

TEST_P(StillTriggerPair, AChangeAfterStandingStillIsSeenAtTheNextStep) {
  const StillPairChange& c = GetParam();
  pf::Object& hole = sphere("Hole", {0, 0, 0}, 0.5f, true);
  pf::Object& marker = box("Marker", {0.2f, 0, 0}, {0.3f, 0.3f, 0.3f});
  listen(hole);
  // The enter and several stays pass with nothing moving, so any result kept for the pair is in
  // use by the time the change comes.
  steps(5);
  take();
  c.change(hole, marker);
  steps(1);
  // Exactly one message is allowed. A move within the hole must read as a stay, not as an exit
  // followed by a new enter.
  EXPECT_EQ(take(), (std::vector<std::string>{c.overlapsAfter ? "Hole stay Marker" : "Hole exit Marker"}));
}

// The marker spans x = 0.05 to 0.35, so shrinking the hole to a radius of 0.01, or scaling it to
// 0.005, leaves the marker outside although neither object moved. The unchanged row shows that a
// still pair goes on reporting stays.
INSTANTIATE_TEST_SUITE_P(
    Changes, StillTriggerPair,
    ::testing::Values(
        StillPairChange{"MarkerMovedAway", [](pf::Object&, pf::Object& m) { m.setPosition({3, 0, 0}); }, false},
        StillPairChange{"HoleMovedAway", [](pf::Object& h, pf::Object&) { h.setPosition({0, 3, 0}); }, false},
        StillPairChange{"MarkerMovedWithinIt", [](pf::Object&, pf::Object& m) { m.setPosition({-0.2f, 0, 0}); }, true},
        StillPairChange{"HoleShrunk",
                        [](pf::Object& h, pf::Object&) { h.getComponent<pf::SphereCollider>()->radius = 0.01f; }, false},
        StillPairChange{"HoleScaledDown", [](pf::Object& h, pf::Object&) { h.setLocalScale({0.01f, 0.01f, 0.01f}); },
                        false},
        StillPairChange{"MarkerCentreShifted",
                        [](pf::Object&, pf::Object& m) { m.getComponent<pf::BoxCollider>()->center = {4, 0, 0}; }, false},
        StillPairChange{"NothingChanged", [](pf::Object&, pf::Object&) {}, true}),
    [](const ::testing::TestParamInfo<StillPairChange>& p) { return std::string(p.param.name); });

// The same kind of still pair while a collider elsewhere changes its shape every step (a key's
// pulse): a change of the pair itself is still seen, and one of the other object's own shape
// alone (it is made anew, where the old one lay) too.
struct PulsePairChange {
  const char* name;
  std::function<void(pf::Object& hole, pf::Object& marker)> change;
  bool overlapsAfter;
};

class StillPairBesideAPulse : public Physics3DTest, public ::testing::WithParamInterface<PulsePairChange> {};

TEST_P(StillPairBesideAPulse, AChangeOfEitherIsSeenAtTheNextStep) {
  const PulsePairChange& c = GetParam();
  pf::Object& hole = sphere("Hole", {0, 0, 0}, 0.5f, true);
  // Shallow overlap lets a modest change of size on either side part the pair: the marker's near
  // face is at 0.4 and the hole's edge at 0.5.
  pf::Object& marker = box("Marker", {0.6f, 0, 0}, {0.4f, 0.4f, 0.4f});  // reaches 0.1 into the hole
  auto* pulse = sphere("Pulse", {20, 0, 0}, 0.5f, false).getComponent<pf::SphereCollider>();
  listen(hole);
  auto pulsedStep = [&](int i) {
    // The radius grows by 1 cm a step and starts again after seven, so it differs from one step to
    // the next. The sphere is 20 m away and can never touch the pair.
    pulse->radius = 0.5f + 0.01f * static_cast<float>(i % 7);
    steps(1);
  };
  for (int i = 0; i < 5; ++i) pulsedStep(i);
  // Only the last message matters here: the pair must be in steady contact before the change is
  // made.
  ASSERT_EQ(take().back(), "Hole stay Marker");
  c.change(hole, marker);
  pulsedStep(5);
  EXPECT_EQ(take(), (std::vector<std::string>{c.overlapsAfter ? "Hole stay Marker" : "Hole exit Marker"}));
  // One more step shows that the outcome lasts: an exit is not repeated, and a contact that goes
  // on still reports its stay.
  pulsedStep(6);
  EXPECT_EQ(take(), c.overlapsAfter ? std::vector<std::string>{"Hole stay Marker"} : std::vector<std::string>{});
}

// The shrunk marker begins at x = 0.55, beyond the hole's edge at 0.5, and the shrunk hole ends at
// 0.3, short of the marker's 0.4. The grown marker begins at 0.2 and must keep the contact
// although its shape is new.
INSTANTIATE_TEST_SUITE_P(
    Changes, StillPairBesideAPulse,
    ::testing::Values(
        PulsePairChange{"MarkerShrunkAway",
                        [](pf::Object&, pf::Object& m) { m.getComponent<pf::BoxCollider>()->size = {0.1f, 0.1f, 0.1f}; },
                        false},
        PulsePairChange{"MarkerGrown",
                        [](pf::Object&, pf::Object& m) { m.getComponent<pf::BoxCollider>()->size = {0.8f, 0.8f, 0.8f}; },
                        true},
        PulsePairChange{"HoleShrunk",
                        [](pf::Object& h, pf::Object&) { h.getComponent<pf::SphereCollider>()->radius = 0.3f; }, false},
        PulsePairChange{"MarkerSwitchedOff",
                        [](pf::Object&, pf::Object& m) { m.getComponent<pf::BoxCollider>()->setEnabled(false); }, false},
        PulsePairChange{"MarkerMovedAway", [](pf::Object&, pf::Object& m) { m.setPosition({3, 0, 0}); }, false},
        PulsePairChange{"NothingChanged", [](pf::Object&, pf::Object&) {}, true}),
    [](const ::testing::TestParamInfo<PulsePairChange>& p) { return std::string(p.param.name); });

}  // namespace
