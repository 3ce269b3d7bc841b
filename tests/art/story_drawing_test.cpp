// The story stage as the renderer draws it: every stage mesh and character shows on the
// picture, a character's clip and how far through it it is change what is drawn, a clip it
// does not know is drawn as its idle pose, turning a character about y mirrors it, what stands
// on the ground shows over the ground wherever it stands, and a child anchored to the ape's hand
// stays in the drawn fist.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art/story/ape_rig.h"
#include "art/story/character_pose.h"
#include "art/story/pose_anchor.h"
#include "platform/animation/clip_animation.h"
#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

using Picture = std::vector<std::uint32_t>;
constexpr int kW = 720, kH = 1280;

const char* const kCharacters[] = {"tiger", "elephant", "pig", "ape",  "bird", "cat",   "dog",  "flamingo", "rabbit",
                                   "zebra", "fox",      "deer", "policeman", "thief", "girl", "hero",     "kid"};
const char* const kStage[] = {"ground", "backdrop-hills", "cage", "cagedoor", "chain", "sleep", "tree", "bush"};

int differing(const Picture& a, const Picture& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

/// A camera 8 units in front of the origin, a little above it, looking slightly down at the
/// stage.
struct StoryDrawing : ::testing::Test {
  TestGame game{TestGameOptions{.scene = -1}};
  pf::World& world = game.engine().world();
  std::unique_ptr<pf::Renderer> renderer = pf::Renderer::createOffscreen(kW, kH, game.engine().log());
  pf::Object* camera = nullptr;
  // Frames run before drawing, so that clips reach the phase asked for.
  static constexpr int kFrames = 31;

  void SetUp() override {
    ASSERT_TRUE(renderer);
    camera = &world.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->setLocalPosition({0, 1.6f, -8});
    camera->setLocalEulerAngles({8, 0, 0});
    camera->addComponent<pf::Camera>()->fieldOfView = 60;
  }

  /// An object drawn as `mesh`, in `clip` at `phase` (reached after kFrames frames) unless
  /// `clip` is empty.
  pf::Object& put(const std::string& mesh, pf::Vec3 at, const std::string& clip = "", float phase = 0) {
    pf::Object& o = world.createObject(mesh);
    o.setLocalPosition(at);
    o.addComponent<pf::MeshRenderer>()->mesh = mesh;
    if (!clip.empty()) {
      auto* c = o.addComponent<pf::ClipAnimation>();
      c->clip = clip;
      c->loop = false;
      c->duration = 1;
      // The clip moves on every frame after the first: kFrames - 1 frames of 1/60 s.
      c->speed = phase / ((kFrames - 1) / 60.0f);
      c->playAutomatically = phase > 0;
    }
    return o;
  }

  Picture draw() {
    renderer->drawFrame(world, game.engine().time());
    return renderer->readPixels();
  }

  /// The picture of `mesh` alone in `clip` at `phase`, turned by `yaw` degrees about y.
  Picture alone(const std::string& mesh, const std::string& clip, float phase, float yaw = 0) {
    for (pf::Object* o : world.objects())
      if (o != camera) world.destroy(*o);
    game.frames(1);
    pf::Object& o = put(mesh, {0, 0, 0}, clip, phase);
    o.setLocalEulerAngles({0, yaw, 0});
    game.frames(kFrames);
    return draw();
  }
};

TEST_F(StoryDrawing, EveryStageMeshAndCharacterShowsOnThePicture) {
  const Picture empty = draw();
  std::vector<std::string> meshes(std::begin(kStage), std::end(kStage));
  meshes.insert(meshes.end(), std::begin(kCharacters), std::end(kCharacters));
  for (const std::string& mesh : meshes) {
    pf::Object& o = put(mesh, {0, mesh == "chain" || mesh == "sleep" ? 1.0f : 0.0f, 0});
    if (mesh == "ground") o.setLocalScale({0.5f, 1, 0.5f});
    const Picture p = draw();
    EXPECT_GT(differing(empty, p), 400) << mesh;
    world.destroy(o);
    game.frames(1);
  }
  for (const std::string& line : game.logTexts("warning")) EXPECT_EQ(line.find("No drawing"), std::string::npos) << line;
}

TEST_F(StoryDrawing, TheClipAndItsPhaseChangeTheCharactersPose) {
  struct Change {
    const char* clipA;
    float phaseA;
    const char* clipB;
    float phaseB;
  };
  const Change changes[] = {{"idle", 0, "run", 0.25f}, {"walk", 0.1f, "walk", 0.35f}, {"idle", 0, "fall", 1}};
  for (const char* mesh : kCharacters)
    for (const Change& c : changes) {
      const Picture a = alone(mesh, c.clipA, c.phaseA), b = alone(mesh, c.clipB, c.phaseB);
      EXPECT_GT(differing(a, b), 100) << mesh << ": " << c.clipA << " " << c.phaseA << " against " << c.clipB << " "
                                      << c.phaseB;
    }
}

TEST_F(StoryDrawing, AClipNoCharacterKnowsIsDrawnAsIdleAndNamesIgnoreCase) {
  for (const char* mesh : kCharacters) {
    EXPECT_EQ(differing(alone(mesh, "idle", 0), alone(mesh, "no-such-clip", 0)), 0) << mesh;
    EXPECT_EQ(differing(alone(mesh, "run", 0.3f), alone(mesh, "RUN", 0.3f)), 0) << mesh;
  }
}

TEST_F(StoryDrawing, TurningACharacterRoundMirrorsIt) {
  for (const char* mesh : {"kid", "tiger", "bird", "ape"}) {
    const Picture right = alone(mesh, "walk", 0.3f), left = alone(mesh, "walk", 0.3f, 180);
    int changed = 0, mismatched = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const std::uint32_t r = right[y * kW + x], l = left[y * kW + (kW - 1 - x)];
        changed += r != left[y * kW + x];
        // Edges land on slightly different pixel centres: only a clear difference counts.
        int most = 0;
        for (int shift : {0, 8, 16}) most = std::max(most, std::abs(static_cast<int>((r >> shift) & 0xff) - static_cast<int>((l >> shift) & 0xff)));
        mismatched += most > 40;
      }
    EXPECT_GT(changed, 500) << mesh << " faces the other way";
    EXPECT_LT(mismatched, changed / 20) << mesh << " is its own mirror picture";
  }
}

// The floor is drawn before everything standing on it, however far back they stand.
TEST_F(StoryDrawing, ACharacterFarBackOnTheGroundStillShowsOverIt) {
  // Seen from high above, the kid stands wholly inside the floor's picture.
  camera->setLocalPosition({0, 7, -5});
  camera->setLocalEulerAngles({45, 0, 0});
  pf::Object& kid = put("kid", {0, 0, 3});
  game.frames(1);
  const Picture empty = [&] {
    kid.setActive(false);
    const Picture p = draw();
    kid.setActive(true);
    return p;
  }();
  const int kidPixels = differing(draw(), empty);
  pf::Object& ground = put("ground", {0, 0, 0});
  ground.setLocalScale({0.7f, 1, 1});
  game.frames(1);
  const Picture both = draw();
  kid.setActive(false);
  const Picture bare = draw();
  EXPECT_GT(kidPixels, 400);
  EXPECT_GT(differing(both, bare), kidPixels * 9 / 10);
}

TEST_F(StoryDrawing, AChildAnchoredToTheApesHandStaysInTheDrawnFist) {
  pf::Object& ape = put("ape", {0, 0, 2}, "grab", 0.3f);
  ape.setLocalScale({0.5f, 0.5f, 0.5f});
  pf::Object& hand = world.createObject("hand", &ape);
  hand.setLocalPosition({0, 0, -0.6f});
  hand.addComponent<boltfall::art::PoseAnchor>();
  game.frames(kFrames);
  const pf::Vec2 low = apeHand(boltfall::art::poseFor(boltfall::art::clipPoseOf(ape)));
  EXPECT_NEAR(hand.localPosition().x, low.x, 0.05f);
  EXPECT_NEAR(hand.localPosition().y, low.y, 0.05f);
  EXPECT_FLOAT_EQ(hand.localPosition().z, -0.6f) << "its depth in front of the ape is kept";

  // Where the drawing puts the fist, the ape's picture covers the background.
  const Picture withApe = draw();
  const pf::Vec3 s = pf::Camera::main()->worldToScreenPoint(ape.transformPoint({low.x, low.y, 0}));
  ASSERT_TRUE(s.x > 10 && s.x < kW - 10 && s.y > 10 && s.y < kH - 10);
  ape.setActive(false);
  const Picture without = draw();
  int covered = 0, around = 0;
  for (int dy = -5; dy <= 5; ++dy)
    for (int dx = -5; dx <= 5; ++dx) {
      const int x = static_cast<int>(s.x) + dx, y = static_cast<int>(s.y) + dy;
      ++around;
      covered += withApe[y * kW + x] != without[y * kW + x];
    }
  EXPECT_GT(covered, around * 9 / 10);
}

TEST_F(StoryDrawing, TheGalleryDrawsEveryMeshWithoutComplaint) {
  ASSERT_TRUE(pf::buildSceneFile(world, testing_support::fixturePath("scenes/story_gallery.json"),
                                 testing_support::fixturePath(""), game.engine().log())
                  .ok);
  world.destroy(*camera);
  game.frames(20);
  const Picture p = draw();
  EXPECT_GT(std::set<std::uint32_t>(p.begin(), p.end()).size(), 3000u);
  std::set<std::string> drawn;
  for (pf::Object* o : world.objects())
    if (const auto* mr = o->getComponent<pf::MeshRenderer>()) drawn.insert(mr->mesh);
  for (const char* mesh : kCharacters) EXPECT_TRUE(drawn.count(mesh)) << mesh << " is missing from the gallery";
  for (const char* mesh : kStage) EXPECT_TRUE(drawn.count(mesh)) << mesh << " is missing from the gallery";
  EXPECT_TRUE(game.logTexts("warning").empty());
}

}  // namespace
