// The board physics: planks hanging on pins through their holes, swinging on one pin, falling
// with none, layers passing each other, the catch zone reporting each piece once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/geometry/holed_polygon.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/trace/trace.h"

namespace {

using pf::Vec2;
using pf::Vec3;

// One second is 50 steps, and run() turns its seconds into steps of this length.
constexpr float kStep = 1.0f / 50.0f;
constexpr float kGravity = 9.81f;
// The plank of most tests: 3 x 0.6 with holes of radius 0.2 at x = -1.1 and 1.1; pins of
// radius 0.18 fit them.
constexpr float kHoleX = 1.1f;
constexpr float kPinRadius = 0.18f;

/// Notes every trigger enter it hears as "<its object> < <other object>"; the catch zone's one
/// can also take the piece out of the physics, as the game does with a piece that fell.
class TriggerRecorder : public pf::Component {
 public:
  // Not owned, and used without a null check, so it must be set before the first step in which a
  // trigger can be entered.
  std::vector<std::string>* heard = nullptr;
  bool removePiece = false;
  void onTriggerEnter2D(pf::Object& other) override {
    heard->push_back(gameObject().name() + "<" + other.name());
    if (!removePiece) return;
    // The body and the collider go but the object stays, so a test can still read where the piece
    // was caught. This runs inside a trigger callback, and run() carries the removal out after the
    // step.
    if (auto* rb = other.getComponent<pf::Rigidbody2D>()) other.world().destroy(*rb);
    if (auto* pc = other.getComponent<pf::PolygonCollider2D>()) other.world().destroy(*pc);
  }
};

// The order of the members matters. They are destroyed in reverse, so the physics goes before the
// world it refers to, and the world before the registry, trace and log it was given.
struct Physics2DTest : ::testing::Test {
  pf::ComponentRegistry registry;
  pf::Trace trace;
  pf::Log log;
  std::unique_ptr<pf::World> world;
  std::unique_ptr<pf::Physics2D> physics;

  Physics2DTest() {
    log.setEcho(false);
    world = std::make_unique<pf::World>(registry, trace, log);
    physics = std::make_unique<pf::Physics2D>(*world, log);
  }

  /// Fixed steps covering `seconds`, with destruction carried out after each (as a frame does).
  void run(float seconds) {
    // Rounding instead of truncating keeps the step count right when the division lands just below
    // a whole number. run(kStep) is exactly one step, which the tests that watch each step rely
    // on.
    int n = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < n; ++i) {
      physics->step(kStep);
      world->flushDestroyed();
    }
  }

  pf::Object& pin(Vec2 at, float radius = kPinRadius) {
    // The position and radius are set inside the batch, so the collider goes live with its final
    // values and not with defaults at the origin.
    world->beginBatch();
    pf::Object& o = world->createObject("Pin");
    o.setPosition({at.x, at.y, 0});
    o.addComponent<pf::CircleCollider2D>()->radius = radius;
    world->endBatch();
    return o;
  }

  pf::Object& piece(std::string name, std::vector<Vec3> outline, std::vector<pf::HoleCircle> holes, Vec2 at,
                    int layer = 0) {
    world->beginBatch();
    pf::Object& o = world->createObject(std::move(name));
    o.setPosition({at.x, at.y, 0});
    o.addComponent<pf::Rigidbody2D>();
    auto* shape = o.addComponent<pf::PolygonCollider2D>();
    shape->points = std::move(outline);
    shape->holes = std::move(holes);
    // Outline, holes and layer are all in place before the batch ends. Tests that want a late
    // change make it on the returned object.
    shape->layer = layer;
    world->endBatch();
    return o;
  }

  pf::Object& plank(Vec2 at, int layer = 0) {
    return piece("Plank", {{-1.5f, -0.3f, 0}, {1.5f, -0.3f, 0}, {1.5f, 0.3f, 0}, {-1.5f, 0.3f, 0}},
                 {{{-kHoleX, 0, 0}, 0.2f}, {{kHoleX, 0, 0}, 0.2f}}, at, layer);
  }

  /// A 1.6 x 0.4 block without holes.
  pf::Object& block(Vec2 at, int layer = 0) {
    return piece("Block", {{-0.8f, -0.2f, 0}, {0.8f, -0.2f, 0}, {0.8f, 0.2f, 0}, {-0.8f, 0.2f, 0}}, {}, at, layer);
  }

  static Vec2 at(const pf::Object& o) { return {o.position().x, o.position().y}; }
  // The result is dereferenced unchecked, so this is just for objects that still have a
  // Rigidbody2D, not for a piece the catch zone has stripped.
  static pf::Rigidbody2D& body(pf::Object& o) { return *o.getComponent<pf::Rigidbody2D>(); }
};

// --- hanging and falling -------------------------------------------------------------------

TEST_F(Physics2DTest, PlankOnTwoPinsStaysPutAndSleeps) {
  // At other scales the holes, and the pins made to fit them, scale with the plank.
  for (float scale : {1.0f, 1.5f, 0.6f}) {
    SCOPED_TRACE(scale);
    pf::Object& a = pin({-kHoleX * scale, 0}, kPinRadius * scale);
    pf::Object& b = pin({kHoleX * scale, 0}, kPinRadius * scale);
    pf::Object& p = plank({0, 0});
    // The plank is already live when its scale changes, so the simulation has to take up the new
    // size before the steps that follow.
    p.setLocalScale({scale, scale, 1});
    run(0.5f);  // it settles onto the pins' tops (the holes are a little wider than the pins)
    Vec2 settled = at(p);
    // At scale 1 the play is 0.2 - 0.18 = 0.02, so the plank may sink to -0.03 with the margin. At
    // scale 1.5 the limit is -0.04.
    EXPECT_GT(settled.y, -(0.2f - kPinRadius) * scale - 0.01f) << "dropped more than the play between hole and pin";
    run(3.0f);
    EXPECT_NEAR(at(p).x, settled.x, 1e-3f);
    EXPECT_NEAR(at(p).y, settled.y, 1e-3f);
    // The remainder folds the angle into -180 to 180, so a reading of 359.95 counts as -0.05 and
    // not as almost a full turn.
    EXPECT_NEAR(std::remainder(p.eulerAngles().z, 360.0f), 0.0f, 0.1f);
    EXPECT_FALSE(body(p).isAwake());
    // The next scale builds its pins and plank at the same place in the same world, so anything
    // left over would hold or push them.
    for (pf::Object* o : {&a, &b, &p}) world->destroy(*o);
    world->flushDestroyed();
  }
}

/// How a bolt lets go of a piece.
enum class Release { DisableCollider, DeactivateObject, DestroyObject };

struct ReleaseCase {
  const char* name;
  Release how;
};

class PinRelease : public Physics2DTest, public ::testing::WithParamInterface<ReleaseCase> {
 protected:
  // Applies the way of letting go that the test parameter names. A destroyed pin stays in the
  // world until run() flushes it after the next step.
  void release(pf::Object& pinObject) {
    switch (GetParam().how) {
      case Release::DisableCollider: pinObject.getComponent<pf::CircleCollider2D>()->setEnabled(false); break;
      case Release::DeactivateObject: pinObject.setActive(false); break;
      case Release::DestroyObject: world->destroy(pinObject); break;
    }
  }
};

TEST_P(PinRelease, OnePinLeftThePlankSwingsAndHangsBelowIt) {
  pf::Object& left = pin({-kHoleX, 0});
  pf::Object& right = pin({kHoleX, 0});
  pf::Object& p = plank({0, 0});
  run(2.0f);
  // The plank has to be asleep here, because the release is also meant to show that losing a pin
  // wakes it.
  ASSERT_FALSE(body(p).isAwake());
  release(right);
  run(8.0f);
  Vec2 c = at(p);
  // Friction between pin and hole holds it up to about 3 degrees off plumb (1.1 * sin 3.5 deg).
  EXPECT_NEAR(c.x, left.position().x, 0.07f) << "not hanging straight down";
  // The hole is 1.1 from the plank's centre, so a plank hanging straight has its centre about 1.1
  // below the pin. The limit of 1.0 leaves room for a small lean.
  EXPECT_LT(c.y, left.position().y - 1.0f) << "its centre is not below the pin";
}

TEST_P(PinRelease, NoPinLeftThePlankFalls) {
  pf::Object& left = pin({-kHoleX, 0});
  pf::Object& right = pin({kHoleX, 0});
  pf::Object& p = plank({0, 0});
  run(2.0f);
  ASSERT_FALSE(body(p).isAwake()) << "the release must wake a sleeping piece";
  release(left);
  release(right);
  float y0 = at(p).y;
  run(1.0f);
  float fallen = y0 - at(p).y;
  // Free fall from rest for 1 s covers 9.81 / 2 = 4.905. Stepping is not exact: updating the
  // velocity before the position in 50 steps gives about 5.00, which the tolerance still accepts.
  EXPECT_NEAR(fallen, kGravity / 2, 0.15f);
  EXPECT_NEAR(at(p).x, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ways, PinRelease,
                         ::testing::Values(ReleaseCase{"DisableCollider", Release::DisableCollider},
                                           ReleaseCase{"DeactivateObject", Release::DeactivateObject},
                                           ReleaseCase{"DestroyObject", Release::DestroyObject}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, FallFollowsBodyTypeAndGravityScale) {
  struct Case {
    pf::BodyType2D type;
    float gravityScale;
    float expectedDrop;  // after 1 s
  };
  const Case cases[] = {
      {pf::BodyType2D::Dynamic, 1.0f, kGravity / 2},
      {pf::BodyType2D::Dynamic, 0.5f, kGravity / 4},
      {pf::BodyType2D::Dynamic, 0.0f, 0.0f},
      {pf::BodyType2D::Kinematic, 1.0f, 0.0f},
      {pf::BodyType2D::Static, 1.0f, 0.0f},
  };
  std::vector<pf::Object*> blocks;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    pf::Object& b = block({static_cast<float>(i) * 3.0f, 0}, static_cast<int>(i));  // apart, on own layers
    // The simulation works in the x-y plane, so the depth here and the tilt below are values it
    // has no use for and must not reset when it writes the pose back.
    b.setPosition({b.position().x, 0, 2.5f});
    b.setRotation(pf::Quat::euler({10, 0, 0}));
    // The type and the gravity scale are set after the block went live, so changes to a live body
    // have to reach the simulation.
    body(b).bodyType = cases[i].type;
    body(b).gravityScale = cases[i].gravityScale;
    blocks.push_back(&b);
  }
  run(1.0f);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // The tolerance grows with the drop: about 0.17 for the full fall of 4.905, but just 0.02 for
    // the blocks that must not move.
    EXPECT_NEAR(-at(*blocks[i]).y, cases[i].expectedDrop, 0.02f + cases[i].expectedDrop * 0.03f);
    EXPECT_FLOAT_EQ(blocks[i]->position().z, 2.5f) << "the physics must keep the object's depth";
    EXPECT_NEAR(blocks[i]->eulerAngles().x, 10.0f, 0.01f) << "and its tilt";
  }
}

TEST_F(Physics2DTest, KickedPlankStaysOnItsPin) {
  // At 60 units a second the plank covers 1.2 units in one 0.02 s step, six times the hole's
  // radius. A solver that looked just at positions after the step could carry the plank clear of
  // the pin.
  const Vec2 kicks[] = {{0, 60}, {80, 0}, {-40, -40}};
  for (Vec2 kick : kicks) {
    SCOPED_TRACE(kick.x + kick.y);
    pf::Object& hold = pin({0, 0});
    // With the centre at 1.1, the plank's left hole lies at the origin, around the pin.
    pf::Object& p = plank({kHoleX, 0});
    run(0.2f);
    body(p).setVelocity(kick);
    run(5.0f);
    Vec2 c = at(p);
    // While the pin is in the hole, the centre can be no farther from it than 1.1 plus the 0.02 of
    // play.
    EXPECT_LT(std::hypot(c.x, c.y), kHoleX + 0.05f) << "the plank came off the pin";
    world->destroy(hold);
    world->destroy(p);
    world->flushDestroyed();
  }
}

TEST_F(Physics2DTest, PinInTheWayStopsASwingingPlank) {
  pin({-kHoleX, 0});
  // Level with the plank at first, the tip sweeps down to the right; this pin stands in its way.
  pin({0.3f, -1.3f});
  pf::Object& p = plank({0, 0});
  float lowest = 0;  // the plank's lowest turn, degrees (negative: clockwise)
  for (int i = 0; i < 400; ++i) {
    // One step at a time, so that the lowest angle is caught even if the plank bounces back up.
    // The 400 steps are 8 s.
    run(kStep);
    Vec2 c = at(p);
    // This is the direction from the left pin to the plank's centre: 0 when level, -90 when
    // hanging straight down. The second pin lies at about -43 degrees, and with half the plank's
    // height and the pin's radius in between the plank meets it near -28.
    lowest = std::min(lowest, std::atan2(c.y, c.x + kHoleX) * 180.0f / 3.14159265f);
  }
  EXPECT_LT(lowest, -20.0f) << "it did not swing";
  EXPECT_GT(lowest, -75.0f) << "it swung through the pin";
  // Hanging straight down would put the centre at x = -1.1. Stopped near -28 degrees it stays at
  // about -0.13.
  EXPECT_GT(at(p).x, -kHoleX + 0.5f) << "it is not resting on the pin";
}

TEST_F(Physics2DTest, PinMovedByItsObjectCarriesASleepingPlank) {
  pf::Object& left = pin({-kHoleX, 0});
  pf::Object& right = pin({kHoleX, 0});
  pf::Object& p = plank({0, 0});
  run(2.0f);
  ASSERT_FALSE(body(p).isAwake());
  Vec2 start = at(p);
  // As a tween moves them: a little every step.
  for (int i = 0; i < 100; ++i) {
    // 0.01 a step for 100 steps moves each pin by 1.0 in all, at half a unit a second. The plank
    // sleeps at the start, so the moving pins have to wake it.
    left.setPosition(left.position() + Vec3{0.01f, 0, 0});
    right.setPosition(right.position() + Vec3{0.01f, 0, 0});
    run(kStep);
  }
  run(1.0f);
  EXPECT_NEAR(at(p).x - start.x, 1.0f, 0.05f);
  EXPECT_NEAR(at(p).y, start.y, 0.05f);
}

// --- layers ----------------------------------------------------------------------------------

TEST_F(Physics2DTest, PiecesOnOtherLayersPassEachOther) {
  struct Case {
    int heldLayer, droppedLayer;
    bool setAfterEnable;  // the layer is changed after the collider is already live
    bool collide;
  };
  // Pieces on equal layers collide, and a piece on layer -1 also collides with one on layer 0. The
  // late rows start the block on layer 7, which matches no held plank, so their result depends on
  // the change being noticed.
  const Case cases[] = {
      {0, 1, false, false}, {0, 0, false, true}, {2, 2, false, true}, {0, -1, false, true},
      {0, 1, true, false},  {1, 1, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.heldLayer << " / " << k.droppedLayer << (k.setAfterEnable ? " late" : ""));
    pf::Object& a = pin({-kHoleX, 0});
    pf::Object& b = pin({kHoleX, 0});
    pf::Object& held = plank({0, 0}, k.heldLayer);
    // The block reaches from -0.8 to 0.8 and the pins' inner edges stand at 0.92, so nothing but
    // the held plank can stop it.
    pf::Object& dropped = block({0, 1.5f}, k.setAfterEnable ? 7 : k.droppedLayer);
    if (k.setAfterEnable) dropped.getComponent<pf::PolygonCollider2D>()->layer = k.droppedLayer;
    run(2.0f);
    if (k.collide) {
      // The plank's top at 0.3 plus half the block's height of 0.2 gives 0.5. The tolerance covers
      // the 0.02 the plank sinks onto its pins.
      EXPECT_NEAR(at(dropped).y, 0.5f, 0.05f) << "it should lie on the held plank";
    } else {
      EXPECT_LT(at(dropped).y, -5.0f) << "it should have fallen past";
    }
    for (pf::Object* o : {&a, &b, &held, &dropped}) world->destroy(*o);
    world->flushDestroyed();
  }
}

// --- the catch zone ------------------------------------------------------------------------

TEST_F(Physics2DTest, CatchZoneReportsEachPieceOnceAndMayRemoveIt) {
  std::vector<std::string> heard;
  world->beginBatch();
  pf::Object& zone = world->createObject("Zone");
  zone.setPosition({0, -6, 0});
  auto* box = zone.addComponent<pf::BoxCollider2D>();
  box->size = {30, 1, 0};
  box->isTrigger = true;
  auto* catcher = zone.addComponent<TriggerRecorder>();
  catcher->heard = &heard;
  catcher->removePiece = true;
  world->endBatch();

  pf::Object& p = plank({-4, 0}, 0);   // many convex parts: must still be one enter
  pf::Object& b = block({4, 0}, 3);    // a trigger hears every layer
  for (pf::Object* o : {&p, &b}) o->addComponent<TriggerRecorder>()->heard = &heard;
  // The zone has no Rigidbody2D, yet its collider counts as a body, which makes three with the two
  // pieces.
  ASSERT_EQ(physics->bodyCount(), 3u);

  run(3.0f);
  // The order in which the enters arrive is not part of what is tested, so the list is sorted
  // before it is compared.
  std::sort(heard.begin(), heard.end());
  // Each meeting is heard on both sides, once by the zone and once by the piece, even though the
  // zone's recorder takes the piece out of the physics in its callback.
  EXPECT_EQ(heard, (std::vector<std::string>{"Block<Zone", "Plank<Zone", "Zone<Block", "Zone<Plank"}));
  EXPECT_EQ(physics->bodyCount(), 1u) << "the caught pieces are out of the physics";
  EXPECT_EQ(p.getComponent<pf::Rigidbody2D>(), nullptr);
  Vec2 rest = at(p);
  EXPECT_LT(rest.y, -4.0f);
  run(1.0f);
  EXPECT_EQ(at(p).y, rest.y) << "a piece out of the physics no longer moves";
  EXPECT_EQ(heard.size(), 4u);
}

// --- bodies found, lost and found again -------------------------------------------------------

TEST_F(Physics2DTest, ColliderFollowsItsBodyAppearingAndGoing) {
  world->beginBatch();
  pf::Object& root = world->createObject("Piece");
  pf::Object& part = world->createObject("Part", &root);
  part.setLocalPosition({1, 0, 0});
  auto* shape = part.addComponent<pf::BoxCollider2D>();
  shape->size = {0.5f, 0.5f, 0};
  world->endBatch();
  EXPECT_EQ(shape->attachedRigidbody(), nullptr);

  run(0.5f);
  EXPECT_EQ(at(part).y, 0.0f) << "a collider with no body stays where its object is";

  auto* rb = root.addComponent<pf::Rigidbody2D>();
  // No step has run since the body was added, so the collider has to find it right away.
  EXPECT_EQ(shape->attachedRigidbody(), rb) << "a parent's body carries the collider";
  run(0.5f);
  float fallen = -at(part).y;
  // Half a second of free fall is 9.81 * 0.25 / 2, about 1.23.
  EXPECT_GT(fallen, 1.0f) << "the part falls with its parent's body";
  EXPECT_NEAR(at(part).x, 1.0f, 1e-3f);

  world->destroy(*rb);
  world->flushDestroyed();
  EXPECT_EQ(shape->attachedRigidbody(), nullptr);
  run(0.5f);
  EXPECT_FLOAT_EQ(-at(part).y, fallen) << "without its body the collider is fixed again";
  // The collider now stands as a fixed body of its own, and the destroyed Rigidbody2D is no longer
  // counted.
  EXPECT_EQ(physics->bodyCount(), 1u);
  EXPECT_EQ(physics->overlapPoint(at(part)), (std::vector<pf::Collider2D*>{shape}));
}

TEST_F(Physics2DTest, ServiceMadeLaterTakesLiveComponentsAndGoingFirstIsSafe) {
  // The fixture's service is dropped first, so that the pins and the plank go live with no physics
  // there to hear of them.
  physics.reset();
  pin({-kHoleX, 0});
  pin({kHoleX, 0});
  pf::Object& p = plank({0, 0});
  physics = std::make_unique<pf::Physics2D>(*world, log);
  EXPECT_EQ(physics->bodyCount(), 3u);
  run(1.0f);
  EXPECT_GT(at(p).y, -0.05f) << "held by the pins it already had";
  physics.reset();  // components outlive the service: their removal must not touch it
  world->destroy(p);
  world->flushDestroyed();
}

// --- point queries -------------------------------------------------------------------------

TEST_F(Physics2DTest, OverlapPointSeesWoodNotHoles) {
  pf::Object& p = plank({2, 1});
  p.setRotation(pf::Quat::euler({0, 0, 90}));  // standing up: local x runs along world y
  pf::Object& pinObject = pin({0, 0});
  // The quarter turn takes the hole at local (1.1, 0) to world (2, 2.1), and the pin is put there.
  // No step runs in this test, so the queries must follow the objects' poses by themselves.
  pinObject.setPosition(p.transformPoint({kHoleX, 0, 0}));
  world->beginBatch();
  pf::Object& zone = world->createObject("Zone");
  auto* trigger = zone.addComponent<pf::BoxCollider2D>();
  trigger->size = {20, 20, 0};
  // The zone covers all the points asked about but is in none of the expected lists, because point
  // queries leave triggers out.
  trigger->isTrigger = true;
  world->endBatch();

  pf::Collider2D* wood = p.getComponent<pf::PolygonCollider2D>();
  pf::Collider2D* pinShape = pinObject.getComponent<pf::CircleCollider2D>();
  struct Case {
    Vec3 local;  // in the plank's space
    std::vector<pf::Collider2D*> expected;
  };
  const Case cases[] = {
      {{-kHoleX, 0, 0}, {}},                 // the empty hole
      {{-kHoleX + 0.19f, 0, 0}, {}},         // still in it, near its rim
      {{-kHoleX + 0.21f, 0, 0}, {wood}},     // just past the rim
      {{0, 0, 0}, {wood}},                   // the middle of the plank
      {{1.45f, 0.25f, 0}, {wood}},           // a corner
      {{0, 0.35f, 0}, {}},                   // beside it
      {{kHoleX, 0, 0}, {pinShape}},          // the pin in the other hole
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.local.x << ", " << k.local.y);
    Vec3 w = p.transformPoint(k.local);
    EXPECT_EQ(physics->overlapPoint({w.x, w.y}), k.expected);
    // Asked alone, the plank's collider says yes just where it is the first one expected. At the
    // pin the list is not empty, but its entry is the pin's shape, so the plank must say no.
    EXPECT_EQ(wood->overlapsPoint({w.x, w.y}), !k.expected.empty() && k.expected[0] == wood);
  }
}

TEST_F(Physics2DTest, PointQueriesSeeCollidersAddedAndTakenAwayBetweenThem) {
  pf::Object& first = pin({2, 0}, 0.5f);
  first.setTag("Wood");
  // The tagged query and the full list are both asked after the changes, since each could keep
  // results of its own. Each change follows a query that has already answered, so a stale result
  // would show.
  auto covered = [&](Vec2 p) { return physics->overlapPointTagged(p, "Wood"); };
  auto count = [&](Vec2 p) { return physics->overlapPoint(p).size(); };
  EXPECT_TRUE(covered({2, 0}));
  EXPECT_FALSE(covered({-2, 0}));
  pf::Object& second = pin({-2, 0}, 0.5f);
  second.setTag("Wood");
  EXPECT_TRUE(covered({-2, 0}));
  EXPECT_EQ(count({-2, 0}), 1u);
  first.getComponent<pf::Collider2D>()->setEnabled(false);
  EXPECT_FALSE(covered({2, 0}));
  EXPECT_EQ(count({2, 0}), 0u);
  first.getComponent<pf::Collider2D>()->setEnabled(true);
  EXPECT_TRUE(covered({2, 0}));
  world->destroy(second);
  world->flushDestroyed();
  EXPECT_FALSE(covered({-2, 0}));
  EXPECT_EQ(count({-2, 0}), 0u);
  EXPECT_TRUE(covered({2, 0}));
}

TEST_F(Physics2DTest, OverlapPointTaggedAnswersAsTheFullListDoes) {
  // Tagged and untagged pieces falling past tagged and untagged pins, a part carried by a
  // tagged parent's body, a tagged trigger (never counted), a tag changed halfway: over a grid
  // of points, the narrowed look says what the full list and each collider's owner say.
  pf::Object& plankObject = plank({0, 1});
  plankObject.setTag("Wood");
  block({0.5f, -1});  // untagged
  pin({-kHoleX, 1});
  pf::Object& taggedPin = pin({2, 0}, 0.5f);
  taggedPin.setTag("Wood");
  world->beginBatch();
  pf::Object& carrier = world->createObject("Carrier");
  // The tag is on the parent with the body, while the part that holds the collider has none. The
  // part must still count as "Wood".
  carrier.setTag("Wood");
  carrier.setPosition({-2, 0, 0});
  carrier.addComponent<pf::Rigidbody2D>();
  pf::Object& part = world->createObject("Part", &carrier);
  part.setLocalPosition({0, 1, 0});
  part.addComponent<pf::BoxCollider2D>()->size = {0.8f, 0.8f, 0};
  pf::Object& zone = world->createObject("Zone");
  zone.setTag("Wood");
  auto* trigger = zone.addComponent<pf::BoxCollider2D>();
  trigger->size = {20, 20, 0};
  // If triggers counted, this tagged box would make the "Wood" answer true over the whole grid.
  trigger->isTrigger = true;
  world->endBatch();

  auto reference = [&](Vec2 p, std::string_view tag) {
    for (pf::Collider2D* c : physics->overlapPoint(p)) {
      // A collider answers with the tag of the object that carries its body, or of its own object
      // when it has no body.
      const pf::Object& owner = c->attachedRigidbody() ? c->attachedRigidbody()->gameObject() : c->gameObject();
      if (owner.compareTag(tag)) return true;
    }
    return false;
  };
  int covered = 0;
  for (int round = 0; round < 4; ++round) {
    // The plank changes its tag between queries, without any change to its collider, and both tag
    // answers have to follow.
    if (round == 2) plankObject.setTag("Untagged");
    // The step of 0.125 is exact in binary, so each axis has 49 points, both ends included.
    for (float x = -3; x <= 3; x += 0.125f)
      for (float y = -3; y <= 3; y += 0.125f)
        for (std::string_view tag : {"Wood", "Untagged"}) {
          const bool want = reference({x, y}, tag);
          covered += want;
          ASSERT_EQ(physics->overlapPointTagged({x, y}, tag), want) << x << ", " << y << " " << tag << " round " << round;
        }
    run(0.3f);
  }
  // Two queries that both said no everywhere would agree as well, so enough points must really
  // have been covered.
  EXPECT_GT(covered, 100) << "the grid meets the pieces";
}

}  // namespace

namespace {

// The quick look whether a point is anywhere near a piece must never turn away a point the full
// test takes, whatever the turns and scales up the chain: a grid of points around a plank under
// a turned, stretched parent, each answered as the plank's own outline and holes say.
struct Chain {
  const char* name;
  Vec3 parentScale;
  Vec3 parentTurn;  // Euler degrees
  Vec3 ownTurn;
};

class OverlapAroundAPiece : public Physics2DTest, public ::testing::WithParamInterface<Chain> {};

TEST_P(OverlapAroundAPiece, EveryPointIsAnsweredAsTheOutlineSays) {
  const Chain& c = GetParam();
  world->beginBatch();
  pf::Object& holder = world->createObject("Holder");
  holder.setLocalPosition({0.5f, -0.25f, 1});
  holder.setLocalScale(c.parentScale);
  holder.setLocalEulerAngles(c.parentTurn);
  world->endBatch();
  pf::Object& p = plank({0, 0});
  p.setParent(&holder, false);
  p.setLocalPosition({0.3f, 0.2f, 0});
  p.setLocalEulerAngles(c.ownTurn);
  auto* shape = p.getComponent<pf::PolygonCollider2D>();
  std::vector<Vec2> outline;
  for (Vec3 q : shape->points) outline.push_back({q.x, q.y});
  int inside = 0;
  for (float y = -3; y <= 3; y += 0.05f)
    for (float x = -3; x <= 3; x += 0.05f) {
      // The point is taken at the depth of the plank's object before it is brought into local
      // space. This matters once the chain tilts the plank out of the plane, because depth then
      // feeds into local x and y.
      const Vec3 local = p.inverseTransformPoint({x, y, p.position().z});
      const bool wood = pf::pointInHoledPolygon({local.x, local.y}, std::span<const Vec2>(outline), shape->holes);
      inside += wood ? 1 : 0;
      // Both sides are asked about the same x and y, so the rounding that builds up in steps of
      // 0.05 does not matter.
      ASSERT_EQ(shape->overlapsPoint({x, y}), wood) << "at " << x << ", " << y;
    }
  EXPECT_GT(inside, 0) << "the grid reaches the wood";
}

INSTANTIATE_TEST_SUITE_P(Chains, OverlapAroundAPiece,
                         ::testing::Values(Chain{"Plain", {1, 1, 1}, {}, {}},
                                           Chain{"TurnedAndStretched", {1.5f, 0.7f, 1}, {0, 0, 30}, {0, 0, -75}},
                                           Chain{"Mirrored", {-1, 1, 1}, {0, 0, 10}, {0, 0, 20}},
                                           Chain{"TiltedOutOfThePlane", {1, 1, 1}, {35, 0, 0}, {0, 20, 0}},
                                           Chain{"Flattened", {1, 0, 1}, {}, {}}),
                         [](const ::testing::TestParamInfo<Chain>& p) { return std::string(p.param.name); });

TEST_F(Physics2DTest, OverlapPointFollowsAnOutlineChangedInPlace) {
  pf::Object& b = block({0, 0});
  auto* shape = b.getComponent<pf::PolygonCollider2D>();
  EXPECT_TRUE(shape->overlapsPoint({0.7f, 0}));
  EXPECT_FALSE(shape->overlapsPoint({1.5f, 0}));
  // The fields are assigned directly with no call to announce it, so the next query has to notice
  // that the outline differs from the one it last worked with.
  shape->points = {{-0.8f, -0.2f, 0}, {2, -0.2f, 0}, {2, 0.2f, 0}, {-0.8f, 0.2f, 0}};
  EXPECT_TRUE(shape->overlapsPoint({1.5f, 0})) << "the longer outline";
  shape->holes = {{{1.5f, 0, 0}, 0.15f}};
  EXPECT_FALSE(shape->overlapsPoint({1.5f, 0})) << "a hole cut where the point is";
  // The outline from -0.8 to 2 now spans -3.8 to -1. World x = -2.3 is local 0.7, which is wood,
  // and the hole has moved along to -1.5.
  shape->offset = {-3, 0, 0};
  EXPECT_FALSE(shape->overlapsPoint({0.7f, 0})) << "the whole shape shifted away";
  EXPECT_TRUE(shape->overlapsPoint({-2.3f, 0}));
}

// A plank asleep on two pins, the service leaving out steps in which nothing changes: every kind
// of change still reaches the simulation.
struct RestingChange {
  const char* name;
  std::function<void(Physics2DTest&, pf::Object& plank, pf::Object& left, pf::Object& right)> change;
};

class RestingBoard : public Physics2DTest, public ::testing::WithParamInterface<RestingChange> {};

TEST_P(RestingBoard, ASleepingPlankFeelsTheChange) {
  pf::Object& p = plank({0, 0});
  pf::Object& left = pin({-kHoleX, 0});
  pf::Object& right = pin({kHoleX, 0});
  run(4);
  ASSERT_FALSE(body(p).isAwake());
  const Vec2 before = at(p);
  run(1);
  // The comparison is exact on purpose: a sleeping plank must not creep at all, even by a rounding
  // error.
  EXPECT_EQ(at(p), before) << "at rest it stays exactly where it is";
  GetParam().change(*this, p, left, right);
  run(1);
  // The limit of 0.05 is more than the 0.02 of play in the holes, so settling alone cannot pass
  // for a reaction.
  EXPECT_LT(at(p).y, before.y - 0.05f) << "it moved down once the change reached the simulation";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RestingBoard,
    ::testing::Values(
        RestingChange{"PinsSwitchedOff",
                      [](Physics2DTest&, pf::Object&, pf::Object& l, pf::Object& r) {
                        l.getComponent<pf::CircleCollider2D>()->setEnabled(false);
                        r.getComponent<pf::CircleCollider2D>()->setEnabled(false);
                      }},
        RestingChange{"PinsOnAnotherLayer",
                      [](Physics2DTest&, pf::Object&, pf::Object& l, pf::Object& r) {
                        // The plank is on layer 0, so pins on layer 5 no longer hold it, although
                        // they stay enabled and in place.
                        l.getComponent<pf::CircleCollider2D>()->layer = 5;
                        r.getComponent<pf::CircleCollider2D>()->layer = 5;
                      }},
        RestingChange{"PinsMovedDown",
                      [](Physics2DTest&, pf::Object&, pf::Object& l, pf::Object& r) {
                        // The pins jump to 1 below the holes, clear of the plank. It drops about
                        // 0.5 until its lower edge lies on them, well past the limit.
                        l.setPosition({-kHoleX, -1, 0});
                        r.setPosition({kHoleX, -1, 0});
                      }},
        RestingChange{"HolesGrownOverThePins",
                      [](Physics2DTest&, pf::Object& p, pf::Object&, pf::Object&) {
                        auto* shape = p.getComponent<pf::PolygonCollider2D>();
                        // The plank loses its holes and becomes a block from -0.5 to 0.5. The
                        // pins' inner edges are at 0.92, so it falls between them.
                        shape->holes = {};
                        shape->points = {{-0.5f, -0.3f, 0}, {0.5f, -0.3f, 0}, {0.5f, 0.3f, 0}, {-0.5f, 0.3f, 0}};
                      }}),
    [](const ::testing::TestParamInfo<RestingChange>& p) { return std::string(p.param.name); });

}  // namespace
