// TEMPORARY preview sheets (removed before hand-over).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/animation/clip_animation.h"
#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// Draws pictures and timings for a person to look at, into an offscreen image of 720 by 1280. The
// helper lays one mesh out as a grid, a row per clip and four moments of the clip across, and the
// first test calls it for a table of meshes. The other two load a gallery scene instead: one saves
// it from two cameras, the other prints how long its root objects take to draw. Their names begin
// with DISABLED_, so GoogleTest skips them unless disabled tests are asked for, and environment
// variables steer the first two.
void sheet(const std::string& mesh, const std::vector<std::string>& clips, float tall, float wide, const std::string& out) {
  TestGame game{TestGameOptions{.scene = -1}};
  pf::World& world = game.engine().world();
  auto renderer = pf::Renderer::createOffscreen(720, 1280, game.engine().log());
  pf::Object& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  const float cols = 4;
  const float rows = static_cast<float>(clips.size());
  const float cellW = wide, cellH = tall * 1.3f;
  // Takes the larger of the height the rows need and the height at which four columns fit the
  // width. With five clips and a 2.0 by 2.5 mesh, the rows need 13 but the columns need 10 * 1280
  // / 720 = 17.8, so the width decides.
  const float viewH = std::max(rows * cellH, cols * cellW * 1280.0f / 720.0f);
  // Half the view height over the tangent of half the 60 degree field of view set below; a height
  // of 17.8 puts the camera about 15.4 away. Change both angles together.
  const float dist = viewH / 2 / std::tan(30 * 3.14159f / 180);
  cam.setLocalPosition({0, 0, -dist});
  cam.addComponent<pf::Camera>()->fieldOfView = 60;
  const int frames = 31;
  // 31 frames are counted as 30 steps, which makes 0.5 s.
  const float elapsed = (frames - 1) / 60.0f;
  for (std::size_t r = 0; r < clips.size(); ++r)
    for (int c = 0; c < 4; ++c) {
      pf::Object& o = world.createObject(mesh + std::to_string(r) + "_" + std::to_string(c));
      // Columns sit at -1.5, -0.5, 0.5 and 1.5 cell widths, centred on the camera. Rows go down
      // from the top, each origin 85% of the way down its cell.
      o.setLocalPosition({(static_cast<float>(c) - 1.5f) * cellW, viewH / 2 - cellH * (static_cast<float>(r) + 0.85f), 0});
      auto* mr = o.addComponent<pf::MeshRenderer>();
      mr->mesh = mesh;
      auto* clip = o.addComponent<pf::ClipAnimation>();
      clip->clip = clips[r];
      clip->loop = false;
      clip->duration = 1;
      // The four columns aim at 0.12, 0.37, 0.62 and 0.87 of the clip.
      const float phase = static_cast<float>(c) / 4.0f + 0.12f;
      // All objects run for the same 0.5 s, so the speed sets the moment reached: 0.12 needs 0.24
      // and 0.87 needs 1.74. One run of frames thus poses the whole sheet.
      clip->speed = phase / elapsed;
    }
  game.frames(frames);
  renderer->drawFrame(world, game.engine().time());
  // A failure here returns from this helper only; the caller goes on to its next mesh.
  ASSERT_TRUE(renderer->saveScreenshot(out));
}

}  // namespace

TEST(StoryPreview, DISABLED_Sheets) {
  const char* dir = std::getenv("STORY_SHOTS");
  const std::string d = dir ? dir : "/tmp";
  const char* only = std::getenv("STORY_MESH");
  struct S {
    const char* mesh;
    float tall;
    float wide;
  };
  const S all[] = {{"policeman", 2.0f, 2.5f}, {"thief", 2.0f, 2.5f}, {"girl", 2.0f, 2.5f}, {"hero", 2.0f, 2.5f},
                   {"kid", 1.6f, 2.0f},       {"tiger", 1.5f, 3.2f}, {"elephant", 2.4f, 3.6f}, {"pig", 1.0f, 1.8f},
                   {"cat", 0.8f, 1.6f},       {"dog", 1.0f, 1.7f},   {"rabbit", 0.9f, 1.2f},   {"zebra", 1.8f, 2.8f},
                   {"fox", 0.9f, 1.9f},       {"deer", 2.0f, 2.4f},  {"bird", 0.7f, 1.0f},     {"flamingo", 1.5f, 1.6f},
                   {"ape", 5.5f, 6.5f}};
  const char* clipsEnv = std::getenv("STORY_CLIPS");
  std::vector<std::string> clips;
  std::string list = clipsEnv ? clipsEnv : "idle,walk,run,punch,fall";
  std::size_t at = 0;
  // With "idle,walk" the first pass takes "idle" and moves to 5; the second finds no comma, takes
  // the rest and moves to 10, past the length of 9. A trailing comma adds an empty name.
  while (at <= list.size()) {
    std::size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    clips.push_back(list.substr(at, comma - at));
    at = comma + 1;
  }
  for (const S& s : all) {
    if (only && std::string(only) != s.mesh) continue;
    sheet(s.mesh, clips, s.tall, s.wide, d + "/" + s.mesh + ".png");
  }
}

#include "platform/scene/scene_file.h"

TEST(StoryPreview, DISABLED_Gallery) {
  TestGame game{TestGameOptions{.scene = -1}};
  pf::World& world = game.engine().world();
  auto renderer = pf::Renderer::createOffscreen(720, 1280, game.engine().log());
  const auto res = pf::buildSceneFile(world, testing_support::fixturePath("scenes/story_gallery.json"),
                                      testing_support::fixturePath(""), game.engine().log());
  ASSERT_TRUE(res.ok);
  const char* f = std::getenv("STORY_FRAMES");
  game.frames(f ? std::atoi(f) : 20);
  renderer->drawFrame(world, game.engine().time());
  ASSERT_TRUE(renderer->saveScreenshot("/tmp/storyart/gallery_stage.png"));
  pf::Object* main = nullptr;
  pf::Object* line = nullptr;
  // The scene has to hold objects with both of these names, as the two pictures depend on them.
  for (pf::Object* o : world.objects()) {
    if (o->name() == "Main Camera") main = o;
    if (o->name() == "LineupCamera") line = o;
  }
  main->setActive(false);
  line->setActive(true);
  line->setTag("MainCamera");
  // No frame runs between the two drawings, so both show the same moment of the scene.
  renderer->drawFrame(world, game.engine().time());
  ASSERT_TRUE(renderer->saveScreenshot("/tmp/storyart/gallery_lineup.png"));
}

#include <chrono>

TEST(StoryPreview, DISABLED_Costs) {
  TestGame game{TestGameOptions{.scene = -1}};
  pf::World& world = game.engine().world();
  auto renderer = pf::Renderer::createOffscreen(720, 1280, game.engine().log());
  ASSERT_TRUE(pf::buildSceneFile(world, testing_support::fixturePath("scenes/story_gallery.json"),
                                 testing_support::fixturePath(""), game.engine().log()).ok);
  std::vector<pf::Object*> roots;
  pf::Object* cam = nullptr;
  for (pf::Object* o : world.objects()) {
    if (o->parent()) continue;
    // Kept out of the list so that the camera stays active while the other roots are switched off.
    if (o->name() == "Main Camera") { cam = o; continue; }
    if (o->name() == "LineupCamera") continue;
    roots.push_back(o);
  }
  auto timeIt = [&]() {
    double best = 1e9;
    for (int i = 0; i < 60; ++i) {
      cam->setLocalPosition(cam->localPosition() + pf::Vec3{0.001f, 0, 0});
      const auto t0 = std::chrono::steady_clock::now();
      renderer->drawFrame(world, game.engine().time());
      // Keeps the fastest of 60 draws, so a slow first draw or an interruption by the system does
      // not count.
      best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
  };
  for (pf::Object* o : roots) o->setActive(false);
  // The cost of drawing with the roots off, which is also contained in the figures below: 0.5 ms
  // here and 0.8 ms for an object mean about 0.3 ms for the object itself.
  std::printf("empty %.3f ms\n", timeIt());
  for (pf::Object* o : roots) {
    o->setActive(true);
    std::printf("%-14s %.3f ms\n", o->name().c_str(), timeIt());
    o->setActive(false);
  }
  for (pf::Object* o : roots) o->setActive(true);
  std::printf("all %.3f ms\n", timeIt());
}
