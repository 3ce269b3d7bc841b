// Path following: the end is reached length / speed seconds after the path was handed over, the
// end call is made once, nothing moves while switched off or paused, a path handed over again
// each frame is not restarted, and the runner faces the way it goes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/quat.h"
#include "platform/path/catmull_rom.h"
#include "platform/path/sampled_path.h"
#include "platform/path/spline_follower.h"
#include "platform/path/spline_path.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "support/test_engine.h"

using pf::Vec3;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

/// Counts the arrivals the follower reports, by name and by callback.
struct Runner : pf::Component {
  // Goes up only through the scene's "onEndMethod"; the fixture's callback keeps its own count, so
  // the two ways of reporting an arrival can be checked apart.
  int arrived = 0;
  void PlayerArrived() { ++arrived; }
};

// The tolerance is absolute and per axis, a tenth of a millimetre by default, which leaves room
// for float steps added up over some hundred frames.
void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The world reference is initialised from game, so game must stay declared before it. The pointers
// are null until build() has run, so a test calls build() before it touches them.
struct SplineFollowerTest : ::testing::Test {
  TestEngine game{TestEngineOptions{}};
  pf::World& world = game.engine().world();
  pf::Object* player = nullptr;
  pf::SplineFollower* follower = nullptr;
  Runner* runner = nullptr;
  int callbacks = 0;

  void SetUp() override {
    // Registration comes before build(), because the scene text names both the type "Runner" and
    // the method "PlayerArrived".
    game.engine().registry().add<Runner>("Runner").method("PlayerArrived", &Runner::PlayerArrived);
    // The clock's first frame adds no time. Spending it here makes every later game.frames(n)
    // worth n / 60 seconds, and the frame counts in the tests rely on that.
    game.frames(1);
  }

  /// A scene with a path object "Path" (a SplinePath of `pathFields`, its children at
  /// `childPoints`) and "Player" carrying a Runner and a SplineFollower of `followerFields`.
  void build(const std::string& followerFields, const std::string& pathFields = R"("shape": "linear")",
             const std::vector<Vec3>& childPoints = {}) {
    std::string children;
    // Children become P0, P1 and so on in the order of the points, with a comma before each one
    // but the first. std::to_string writes six decimals, well inside the tolerance of expectNear.
    for (std::size_t i = 0; i < childPoints.size(); ++i) {
      const Vec3 p = childPoints[i];
      children += (i ? ", " : "") + std::string(R"({"name": "P)") + std::to_string(i) + R"(", "position": [)" +
                  std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]}";
    }
    // The path object stands at z = 10, so a point read in the path's own space can't be mistaken
    // for a world point. The player starts at (9, 9, 9), off every path used here, so being placed
    // on a path shows. Both field strings are spliced in after a comma and must hold at least one
    // field for the text to stay valid JSON.
    const std::string text = R"({"objects": [{"name": "Path", "position": [0, 0, 10], "components": [{"type": "SplinePath", )" +
                             pathFields + R"(}], "children": [)" + children +
                             R"(]}, {"name": "Player", "position": [9, 9, 9], "components": [{"type": "Runner"},
                             {"type": "SplineFollower", "onEndMethod": "PlayerArrived", )" +
                             followerFields + "}]}]}";
    // A successful result is not taken as enough: the log must also hold no error and no warning
    // before the pointers are fetched.
    ASSERT_TRUE(pf::buildSceneText(world, text, "path.json", {}, game.engine().log()).ok);
    ASSERT_TRUE(game.logTexts("error").empty()) << game.logTexts("error").front();
    ASSERT_TRUE(game.logTexts("warning").empty()) << game.logTexts("warning").front();
    player = world.findByName("Player");
    follower = player->getComponent<pf::SplineFollower>();
    runner = player->getComponent<Runner>();
    // The callback is set next to the method named in the scene, so one arrival has to raise both
    // counters.
    follower->setOnEnd([this] { ++callbacks; });
  }
};

// --- reaching the end -------------------------------------------------------------------------

struct EndCase {
  const char* name;
  std::vector<Vec3> points;
  pf::PathShape shape;
  float speed;
  float length;  // metres
  // The count is length / speed * 60, rounded up: 7 m at 3.5 m/s is 2 s, or 120 frames, and 1.01 m
  // at 1 m/s is 60.6 frames, so 61.
  int frames;    // frames from the hand-over to the arrival, at 60 a second
};

class ReachingTheEnd : public SplineFollowerTest, public ::testing::WithParamInterface<EndCase> {};

// The arrival is pinned to a single frame: one frame earlier nothing may have been reported, and
// on the frame itself the flag, both calls and the final position must all be there.
TEST_P(ReachingTheEnd, TakesLengthOverSpeedAndCallsTheEndOnce) {
  const EndCase& c = GetParam();
  build(R"("followSpeed": )" + std::to_string(c.speed));
  // A path handed over in code is travelled from the very next frame; no frame is spent standing
  // on its start.
  follower->setPath(c.points, c.shape);
  EXPECT_NEAR(follower->length(), c.length, 1e-4);
  game.frames(c.frames - 1);
  EXPECT_FALSE(follower->reachedEnd());
  EXPECT_EQ(runner->arrived, 0);
  // For the straight case this is 2 * 89 / 60, about 2.967 m of the 3 m.
  EXPECT_NEAR(follower->distance(), c.speed * static_cast<float>(c.frames - 1) / 60, 1e-3);
  game.frames(1);
  EXPECT_TRUE(follower->reachedEnd());
  EXPECT_EQ(runner->arrived, 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FLOAT_EQ(follower->percent(), 1);
  // The last step is cut off at the end of the path. In the 1.01 m case 61 full steps would come
  // to about 1.017 m, yet the runner must stand on the last point.
  expectNear(player->position(), c.points.back());
  // Two more seconds at the end must neither repeat the calls nor move the runner.
  game.frames(120);
  EXPECT_EQ(runner->arrived, 1);
  EXPECT_EQ(callbacks, 1);
  expectNear(player->position(), c.points.back());
}

INSTANTIATE_TEST_SUITE_P(
    SplineFollower, ReachingTheEnd,
    ::testing::Values(EndCase{"Straight", {{0, 0, 0}, {3, 0, 0}}, pf::PathShape::Linear, 2, 3, 90},
                      EndCase{"AroundACorner", {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}, pf::PathShape::Linear, 3.5f, 7, 120},
                      // Evenly spaced points on a line: the curve through them is that line.
                      EndCase{"CurveThroughPointsInARow",
                              {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
                              pf::PathShape::CatmullRom,
                              1,
                              3,
                              180},
                      // 1.01 s: the end falls inside the 61st frame.
                      EndCase{"NotAWholeFrame", {{0, 0, 0}, {0, 0, 1.01f}}, pf::PathShape::Linear, 1, 1.01f, 61}),
    [](const auto& info) { return std::string(info.param.name); });

// The length decides when a follower arrives, so an error in measuring a curve would show up as an
// arrival at the wrong time.
TEST(CatmullRom, TheMeasuredLengthOfACurveIsCloseToItsTrueLength) {
  // A quarter circle of radius 5 marked by seven points.
  std::vector<Vec3> marks;
  for (int i = 0; i <= 6; ++i) {
    // The marks are 15 degrees apart, from (5, 0, 0) at i = 0 round to (0, 0, 5) at i = 6.
    const float a = static_cast<float>(i) / 6 * 1.5707963f;
    marks.push_back({5 * std::cos(a), 0, 5 * std::sin(a)});
  }
  // No closed formula is used for the curve's length; a very fine sampling with 4000 stands in for
  // the true value.
  const pf::SampledPath fine(pf::sampleCatmullRom(marks, 4000));
  const pf::SampledPath used = pf::samplePath(marks, pf::PathShape::CatmullRom);
  // 0.2 percent of roughly 7.85 m allows the sampling used in play to be about 16 mm off.
  EXPECT_NEAR(used.length(), fine.length(), fine.length() * 0.002f);
  EXPECT_NEAR(fine.length(), 5 * 1.5707963f, 0.05f) << "the curve hugs the circle it marks";
  for (std::size_t i = 0; i < marks.size(); ++i) {
    bool through = false;
    // The comparison is exact on purpose: each mark has to be among the sampled points unrounded,
    // not merely close to the line between two of them.
    for (Vec3 p : used.points()) through |= p == marks[i];
    EXPECT_TRUE(through) << "the curve goes through mark " << i;
  }
}

TEST_F(SplineFollowerTest, ALoopReachesTheEndOnceALapAndCarriesOnFromTheStart) {
  build(R"("followSpeed": 2, "wrapMode": "loop")");
  follower->setPath(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}, pf::PathShape::Linear);
  game.frames(75);  // 2.5 m: two laps and a half
  EXPECT_EQ(runner->arrived, 2);
  // A loop has no final arrival, so the flag stays false although the end was reported twice. The
  // half metre left over after two laps is carried into the third.
  EXPECT_FALSE(follower->reachedEnd());
  expectNear(player->position(), {0.5f, 0, 0});
}

// --- switched off ------------------------------------------------------------------------------

struct OffCase {
  const char* name;
  // The engine is passed along with the follower because one of the cases stops the game's time
  // and leaves the follower itself alone.
  std::function<void(pf::SplineFollower&, TestEngine&)> hold;
};

class HeldStill : public SplineFollowerTest, public ::testing::WithParamInterface<OffCase> {};

// Each way of stopping has to be enough by itself, and has to freeze the distance along the path
// as well as the position.
TEST_P(HeldStill, DoesNotMoveOrReachTheEnd) {
  build(R"("followSpeed": 2)");
  follower->setPath(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}, pf::PathShape::Linear);
  // 15 frames at 2 m/s cover 0.5 m, half the path. The 120 frames after the hold would cover 4 m,
  // far past the end, so a hold that leaked would be noticed.
  game.frames(15);
  const Vec3 at = player->position();
  GetParam().hold(*follower, game);
  game.frames(120);
  expectNear(player->position(), at);
  EXPECT_EQ(runner->arrived, 0);
  EXPECT_NEAR(follower->distance(), 0.5f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    SplineFollower, HeldStill,
    ::testing::Values(OffCase{"Disabled", [](pf::SplineFollower& f, TestEngine&) { f.setEnabled(false); }},
                      OffCase{"NotFollowing", [](pf::SplineFollower& f, TestEngine&) { f.follow = false; }},
                      OffCase{"NoSpeed", [](pf::SplineFollower& f, TestEngine&) { f.followSpeed = 0; }},
                      OffCase{"ObjectInactive", [](pf::SplineFollower& f, TestEngine&) { f.gameObject().setActive(false); }},
                      OffCase{"TimeScaleZero", [](pf::SplineFollower&, TestEngine& g) { g.engine().time().setTimeScale(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplineFollowerTest, SwitchedOnAtRunTimeItTakesThePathFromTheSceneAndStartsThere) {
  build(R"("followSpeed": 1, "spline": "@Path", "face": false)", R"("shape": "linear")",
        {{0, 0, 0}, {0, 0, 2}});
  // Switched off before any further frame runs, so the follower has had no chance to put the
  // player on the path.
  follower->setEnabled(false);
  game.frames(30);
  expectNear(player->position(), {9, 9, 9});
  follower->setEnabled(true);
  game.frames(1);
  // It stands on the start first: the first child's world position.
  expectNear(player->position(), {0, 0, 10});
  // Unlike a hand-over in code, switching on spent one frame on the start. The 2 m then take 120
  // frames, checked at the half and at the end.
  game.frames(60);
  expectNear(player->position(), {0, 0, 11});
  game.frames(60);
  EXPECT_EQ(runner->arrived, 1);
}

TEST_F(SplineFollowerTest, PointsListedOnThePathAreInItsOwnSpace) {
  build(R"("followSpeed": 1, "face": false)", R"("shape": "linear", "points": [[0, 0, 0], [1, 0, 0]])");
  // Handing over the component converts its points to world space: (1, 0, 0) on a path standing at
  // z = 10 ends at (1, 0, 10). Points handed over as a plain list are used as they are.
  follower->setPath(*world.findByName("Path")->getComponent<pf::SplinePath>());
  game.frames(60);
  expectNear(player->position(), {1, 0, 10});
  EXPECT_EQ(runner->arrived, 1);
}

TEST_F(SplineFollowerTest, ThePathHandedOverEveryFrameRunsOnWhileANewOneStartsAtItsBeginning) {
  // A chase hands the same path over on every frame of a one-second lunge.
  build(R"("followSpeed": 1, "face": false)", R"("shape": "linear")", {{0, 0, 0}, {4, 0, 0}});
  auto* path = world.findByName("Path")->getComponent<pf::SplinePath>();
  for (int i = 0; i < 30; ++i) {
    // A repeated hand-over of the same path must keep the progress; if it started over each time,
    // the distance would never get beyond a single frame's step.
    follower->setPath(*path);
    game.frames(1);
  }
  EXPECT_NEAR(follower->distance(), 0.5f, 1e-4) << "no hand-over set it back";
  follower->setPath(std::vector<Vec3>{{0, 5, 0}, {0, 5, 3}}, pf::PathShape::Linear);
  // The distance is back at zero as soon as a different path is handed over, before a frame has
  // run.
  EXPECT_FLOAT_EQ(follower->distance(), 0);
  game.frames(1);
  expectNear(player->position(), {0, 5, 1 / 60.0f});
}

// --- facing --------------------------------------------------------------------------------------

struct FacingCase {
  const char* name;
  Vec3 to;  // from the origin, in a straight line
};

class Facing : public SplineFollowerTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, TurnsItsForwardAlongThePathUpright) {
  build(R"("followSpeed": 1)");
  follower->setPath(std::vector<Vec3>{{0, 0, 0}, GetParam().to}, pf::PathShape::Linear);
  // 10 frames make about 0.17 m, so the runner is still under way on every one of these paths.
  game.frames(10);
  const pf::Quat r = player->rotation();
  // The object's forward is its local +Z axis.
  expectNear(r.rotate({0, 0, 1}), GetParam().to.normalized());
  // A local X axis that stays level means the turn has heading and pitch but no roll, also on a
  // slope.
  EXPECT_NEAR(r.rotate({1, 0, 0}).y, 0, 1e-4) << "no roll";
}

INSTANTIATE_TEST_SUITE_P(SplineFollower, Facing,
                         ::testing::Values(FacingCase{"AlongX", {5, 0, 0}}, FacingCase{"Back", {0, 0, -5}},
                                           FacingCase{"UpASlope", {3, 3, 3}}, FacingCase{"DownASlope", {-4, -3, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplineFollowerTest, AnEndCallbackThatDestroysTheRunnerIsSafe) {
  build(R"("followSpeed": 60)");
  // This replaces the counting callback from build(), and it destroys the follower's own object
  // while the follower is still reporting its arrival.
  follower->setOnEnd([this] { world.destroy(*player); });
  follower->setPath(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}, pf::PathShape::Linear);
  // At 60 m/s a frame covers 1 m, the whole path, so the end comes on the first frame and the
  // remaining ones run without the player.
  game.frames(5);
  EXPECT_EQ(world.findByName("Player"), nullptr);
}

}  // namespace
