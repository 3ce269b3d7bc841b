// The scene graph's lifecycle: the order of the engine's calls, deferred destruction, survival
// across scene loads and copies made from templates.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "support/test_engine.h"

using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

// Shared by every Recorder, and it outlives a single test, so SetUp empties it. Tests also clear
// it midway to drop the calls caused by their own preparation and compare only what follows.
std::vector<std::string> events;

/// Writes every call it receives as "<object>.<call>".
class Recorder : public pf::Component {
 public:
  pf::Ref<pf::Object> buddy;
  int number = 0;
  // The copy test expects both of these members to arrive in a copy: the number as it is, the
  // reference turned towards the copied child where there is one.
  void fields(pf::FieldVisitor& v) override {
    pf::field(v, "buddy", buddy);
    pf::field(v, "number", number);
  }
  void onAwake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void onStart() override { note("start"); }
  void onUpdate() override { note("update"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
  // The name is read at the moment of the call. Two Recorders on one object would write identical
  // entries, so tests give each recorded object its own name.
  void note(const char* what) { events.push_back(gameObject().name() + "." + what); }
};

/// On its first update makes a new object with a Recorder.
class Spawner : public pf::Component {
 public:
  // The flag is raised before anything is created, so further updates add nothing. Without it
  // every frame would add another object and the expected lists would grow.
  void onUpdate() override {
    if (done_) return;
    done_ = true;
    auto& o = gameObject().world().createObject("Spawned");
    o.addComponent<Recorder>();
  }

 private:
  bool done_ = false;
};

// GoogleTest builds a new fixture for each test, so each starts with its own engine and world. The
// engine must stay declared above the world reference, because members are initialised in
// declaration order and the reference is taken from the engine.
struct WorldTest : ::testing::Test {
  TestEngine game{TestEngineOptions{}};
  pf::World& world = game.engine().world();
  void SetUp() override {
    events.clear();
    game.engine().registry().add<Recorder>("Recorder");
  }
};

}  // namespace

// Ending the batch wakes object by object, awake then onEnable, giving four entries. The first
// frame then runs both starts before either update, and the second frame only updates: 4 + 2 + 4 =
// 10 entries.
TEST_F(WorldTest, CallsComeInCreationOrderAndStartPrecedesTheFirstUpdate) {
  world.beginBatch();
  world.createObject("A").addComponent<Recorder>();
  world.createObject("B").addComponent<Recorder>();
  EXPECT_TRUE(events.empty()) << "nothing wakes before the batch is complete";
  world.endBatch();
  game.frames(2);
  std::vector<std::string> want{"A.awake", "A.onEnable", "B.awake", "B.onEnable", "A.start", "B.start",
                                "A.update", "B.update", "A.update", "B.update"};
  EXPECT_EQ(events, want);
}

// The new object is made in the middle of the first frame's updates: it wakes at once, but its
// start and first update wait for the second frame. The Spawner itself records nothing.
TEST_F(WorldTest, ComponentMadeDuringUpdateStartsOnTheNextFrame) {
  world.createObject("S").addComponent<Spawner>();
  game.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"Spawned.awake", "Spawned.onEnable"}));
  game.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"Spawned.awake", "Spawned.onEnable", "Spawned.start", "Spawned.update"}));
}

TEST_F(WorldTest, UpdatesKeepCreationOrderWhileComponentsWithoutUpdatesComeAndGo) {
  struct Quiet : pf::Component {};  // keeps the empty onUpdate()
  world.createObject("A").addComponent<Recorder>();
  auto& quiet = world.createObject("Q");
  quiet.addComponent<Quiet>();
  world.createObject("B").addComponent<Recorder>();
  // Two frames get the starts of A and B out of the way, so after the clear these two can only add
  // updates or enable changes.
  game.frames(2);
  events.clear();
  // Q leaves while C and D arrive before the same frame, so the set of components changes around A
  // and B, whose order must not shift.
  world.destroy(quiet);
  auto& late = world.createObject("C");
  late.addComponent<Quiet>();
  late.addComponent<Recorder>();
  world.createObject("D").addComponent<Quiet>();
  game.frames(1);
  // Turned off and on again, a component is updated again in its place.
  world.findByName("A")->getComponent<Recorder>()->setEnabled(false);
  game.frames(1);
  // A can still be found by name because only its component was turned off; an object that is
  // itself inactive would be skipped.
  world.findByName("A")->getComponent<Recorder>()->setEnabled(true);
  world.createObject("E").addComponent<Recorder>();
  game.frames(1);
  // Three frames are listed here. The first starts C and updates A, B, C; the second updates B and
  // C; the third starts E and updates A, B, C, E. A returns ahead of B, not at the end, and has no
  // second start.
  EXPECT_EQ(events, (std::vector<std::string>{"C.awake", "C.onEnable", "C.start", "A.update", "B.update", "C.update",
                                              "A.onDisable", "B.update", "C.update", "A.onEnable", "E.awake",
                                              "E.onEnable", "E.start", "A.update", "B.update", "C.update", "E.update"}));
}

namespace {
struct Kind : pf::Component {};
struct LeftKind final : Kind {};
struct RightKind : Kind {};
struct Unrelated : pf::Component {};
// Not a component itself. Its virtual destructor makes it polymorphic, so a component can be
// looked up through it as through any other base.
struct Listens {
  virtual ~Listens() = default;
};
struct ListeningKind : pf::Component, Listens {};
}  // namespace

// Looked up by kind, a component is found as dynamic_cast would find it, each time it is asked.
TEST_F(WorldTest, ComponentsAreFoundByAnyKindTheyAreOfEveryTimeTheyAreAsked) {
  auto& a = world.createObject("A");
  auto* unrelated = a.addComponent<Unrelated>();
  auto* left = a.addComponent<LeftKind>();
  auto* right = a.addComponent<RightKind>();
  auto* listening = a.addComponent<ListeningKind>();
  auto& b = world.createObject("B");
  auto* onlyRight = b.addComponent<RightKind>();
  // The second round repeats the same questions, including those answered with null, so an answer
  // remembered from the first round has to agree with a fresh search.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(a.getComponent<Kind>(), left);
    EXPECT_EQ(a.getComponents<Kind>(), (std::vector<Kind*>{left, right}));
    EXPECT_EQ(a.getComponent<RightKind>(), right);
    EXPECT_EQ(a.getComponent<Unrelated>(), unrelated);
    // Listens is the second base, so its part of the object may lie at another address than the
    // component's; the cast makes the expected pointer the adjusted one.
    EXPECT_EQ(a.getComponent<Listens>(), static_cast<Listens*>(listening));
    EXPECT_EQ(b.getComponent<Kind>(), onlyRight);
    EXPECT_EQ(b.getComponent<LeftKind>(), nullptr);
    EXPECT_EQ(b.getComponent<Unrelated>(), nullptr);
    EXPECT_EQ(b.getComponent<Listens>(), nullptr);
  }
  // No frame runs and nothing is flushed before the next lookup. Kind was already answered with
  // left twice, so that answer must give way as soon as left is marked.
  world.destroy(*left);
  EXPECT_EQ(a.getComponent<Kind>(), right) << "one being destroyed is passed over";
}

TEST_F(WorldTest, DeactivatingAParentDisablesTheChildrenAndReactivatingEnablesThemAgain) {
  auto& parent = world.createObject("P");
  auto& child = world.createObject("C", &parent);
  child.addComponent<Recorder>();
  // This frame uses up awake, onEnable, start and the first update, leaving only the effects of
  // the two switches in the list.
  game.frames(1);
  events.clear();
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  game.frames(1);  // no update while inactive
  parent.setActive(true);
  game.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"C.onDisable", "C.onEnable", "C.update"})) << "start runs only once";
}

// No frame is run here: awake and onEnable must both come from within the call that activates the
// parent.
TEST_F(WorldTest, ObjectOnAnInactiveParentWakesOnlyWhenActivated) {
  auto& parent = world.createObject("P");
  parent.setActive(false);
  world.createObject("C", &parent).addComponent<Recorder>();
  EXPECT_TRUE(events.empty());
  parent.setActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"C.awake", "C.onEnable"}));
}

TEST_F(WorldTest, DestructionWaitsForTheEndOfTheFrame) {
  auto& o = world.createObject("D");
  o.setTag("CUBE");
  o.addComponent<Recorder>();
  pf::Ref<pf::Object> ref(&o);
  // Start and the first update happen here, so an update appearing after the destroy call would
  // show up in the final list.
  game.frames(1);
  events.clear();
  world.destroy(o);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_EQ(world.findWithTag("CUBE"), nullptr) << "but lookups no longer return it";
  EXPECT_TRUE(events.empty());
  game.frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(events, (std::vector<std::string>{"D.onDisable", "D.onDestroy"})) << "no update once destroyed";
}

// flushDestroyed carries out the waiting destruction without running a frame. The world began
// empty, so an empty object list shows that both parent and child are gone.
TEST_F(WorldTest, DestroyingAParentTakesItsChildren) {
  auto& parent = world.createObject("P");
  auto& child = world.createObject("C", &parent);
  pf::Ref<pf::Object> childRef(&child);
  world.destroy(parent);
  world.flushDestroyed();
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(world.objects().empty());
}

TEST_F(WorldTest, LookupsByTagAndNameSkipInactiveObjectsAndKeepCreationOrder) {
  for (const char* n : {"b1", "b2", "b3"}) world.createObject(n).setTag("BOLT");
  world.findByName("b2")->setActive(false);
  auto found = world.findAllWithTag("BOLT");
  // Stops the test when the count is wrong, since the next lines index into the result.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->name(), "b1");
  EXPECT_EQ(found[1]->name(), "b3");
  EXPECT_EQ(world.findByName("b2"), nullptr);
}

TEST_F(WorldTest, WorldPlacementFollowsTheParentsAndReparentingKeepsIt) {
  auto& parent = world.createObject("P");
  parent.setLocalPosition({1, 2, 3});
  parent.setLocalScale({2, 2, 2});
  parent.setLocalEulerAngles({0, 0, 90});
  auto& child = world.createObject("C", &parent);
  child.setLocalPosition({1, 0, 0});
  pf::Vec3 p = child.position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);  // (1,0,0) scaled by 2 and turned 90 degrees about z
  EXPECT_NEAR(p.z, 3, 1e-5);
  // With true the child keeps its world place (1, 4, 3) as it leaves the parent. At the root local
  // and world positions coincide, which is why setting the position to 5 below must read back as
  // local 5.
  child.setParent(nullptr, true);
  EXPECT_NEAR(child.position().y, 4, 1e-5);
  child.setPosition({5, 5, 5});
  EXPECT_NEAR(child.localPosition().x, 5, 1e-5);
}

TEST_F(WorldTest, ACopyGetsTheFieldsAndItsInnerReferencesPointAtTheCopies) {
  auto& tmpl = world.createObject("Template");
  // Switched off before the Recorders are added, so neither wakes on the template; the copy is
  // activated separately.
  tmpl.setActive(false);
  auto& inner = world.createObject("Inner", &tmpl);
  auto& outside = world.createObject("Outside");
  auto* r = tmpl.addComponent<Recorder>();
  r->number = 7;
  // The two references cover both cases: this one points inside the copied tree, the one on Inner
  // points outside it.
  r->buddy = &inner;
  auto* r2 = inner.addComponent<Recorder>();
  r2->buddy = &outside;

  auto& copy = world.instantiate(tmpl);
  copy.setActive(true);
  auto* c = copy.getComponent<Recorder>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->number, 7);
  ASSERT_TRUE(c->buddy);
  EXPECT_NE(c->buddy.get(), &inner) << "the copy refers to its own child";
  // Being different from the old Inner is not enough; the object referred to must hang under the
  // new copy.
  EXPECT_EQ(c->buddy->parent(), &copy);
  EXPECT_EQ(c->buddy->getComponent<Recorder>()->buddy.get(), &outside) << "references out of the tree are kept";
}

// Removal has two steps: lookups stop returning the component at once, and the reference must read
// null after the flush. The owning object stays alive throughout.
TEST_F(WorldTest, RefReadsNullOnceTheComponentIsRemoved) {
  auto& o = world.createObject("O");
  pf::Ref<Recorder> ref(o.addComponent<Recorder>());
  world.destroy(*ref);
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  world.flushDestroyed();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(pf::Ref<pf::Object>(&o));
}

namespace {

// World placements are kept between reads; every change up the chain must show in the next read,
// as the chain of local placements gives it.
struct ChainChange {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::function<void(pf::Object& top, pf::Object& middle, pf::Object& leaf, pf::Object& other)> change;
};

class KeptPlacement : public WorldTest, public ::testing::WithParamInterface<ChainChange> {};

// Works the rotation out from local rotations alone, up to the root, without reading a kept world
// value. The results are compared with no tolerance, so the order of multiplying and the
// normalising at each level matter.
pf::Quat chainRotation(const pf::Object& o) {
  return o.parent() ? (chainRotation(*o.parent()) * o.localRotation()).normalized() : o.localRotation();
}

TEST_P(KeptPlacement, TheNextReadShowsTheChange) {
  auto& top = world.createObject("Top");
  auto& middle = world.createObject("Middle", &top);
  auto& leaf = world.createObject("Leaf", &middle);
  auto& other = world.createObject("Other");
  top.setLocalPosition({1, 2, 3});
  middle.setLocalEulerAngles({0, 0, 30});
  middle.setLocalPosition({0.5f, 0, 0});
  leaf.setLocalPosition({1, 1, 0});
  other.setLocalPosition({-4, 0, 0});
  other.setLocalEulerAngles({10, 20, 0});
  (void)leaf.position();
  (void)leaf.rotation();
  // Both reads of the leaf come before this, so world placements have already been worked out
  // once; otherwise a stale value could not show itself.
  GetParam().change(top, middle, leaf, other);
  // Computed after the change, because the leaf may have lost its parent. In that case its local
  // position (1, 1, 0) is also the expected world position.
  const pf::Vec3 expected = leaf.parent() ? leaf.parent()->transformPoint(leaf.localPosition()) : leaf.localPosition();
  EXPECT_EQ(leaf.position(), expected);
  EXPECT_EQ(leaf.rotation(), chainRotation(leaf));
  EXPECT_EQ(middle.position(), middle.parent() ? middle.parent()->transformPoint(middle.localPosition())
                                               : middle.localPosition());
}

// The first and last cases leave the chain alone and must not alter the result. Moving Middle
// under Other with false keeps its local placement, so it shifts in the world; with true its world
// place is kept instead.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptPlacement,
    ::testing::Values(
        ChainChange{"Nothing", [](pf::Object&, pf::Object&, pf::Object&, pf::Object&) {}},
        ChainChange{"TopMoved", [](pf::Object& t, pf::Object&, pf::Object&, pf::Object&) { t.setLocalPosition({5, 0, 0}); }},
        ChainChange{"TopTurned",
                    [](pf::Object& t, pf::Object&, pf::Object&, pf::Object&) { t.setLocalEulerAngles({0, 90, 0}); }},
        ChainChange{"TopScaled", [](pf::Object& t, pf::Object&, pf::Object&, pf::Object&) { t.setLocalScale({2, 3, 1}); }},
        ChainChange{"MiddleTurned",
                    [](pf::Object&, pf::Object& m, pf::Object&, pf::Object&) { m.setLocalRotation(pf::Quat::euler({0, 0, 75})); }},
        ChainChange{"MiddlePlacedInTheWorld",
                    [](pf::Object&, pf::Object& m, pf::Object&, pf::Object&) { m.setPosition({9, 9, 9}); }},
        ChainChange{"MiddleTurnedInTheWorld",
                    [](pf::Object&, pf::Object& m, pf::Object&, pf::Object&) { m.setRotation(pf::Quat::euler({5, 0, 0})); }},
        ChainChange{"MiddleMovedUnderAnother",
                    [](pf::Object&, pf::Object& m, pf::Object&, pf::Object& o) { m.setParent(&o, false); }},
        ChainChange{"MiddleMovedUnderAnotherKeepingItsPlace",
                    [](pf::Object&, pf::Object& m, pf::Object&, pf::Object& o) { m.setParent(&o, true); }},
        ChainChange{"LeafMovedToTheRoot", [](pf::Object&, pf::Object&, pf::Object& l, pf::Object&) { l.setParent(nullptr, false); }},
        ChainChange{"UnrelatedObjectMoved",
                    [](pf::Object&, pf::Object&, pf::Object&, pf::Object& o) { o.setLocalPosition({0, 7, 0}); }}),
    [](const ::testing::TestParamInfo<ChainChange>& p) { return std::string(p.param.name); });

}  // namespace
