// What the story stage costs to draw off-screen at 720 x 1280: the sky and hills, the grass, a
// cage with a tiger and its door, the giant ape with chains, five people, a few animals and two
// birds. Three cases: all standing still (drawn from kept pictures), the characters moving
// while the camera holds still (the common case of an ending), and the camera flying between
// the board and the stage (nothing can be kept).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/clip_animation.h"
#include "art/register_art.h"
#include "bench_data_dir.h"
#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace {

pf::Object& thing(pf::World& w, const char* mesh, pf::Vec3 at, const char* clip = nullptr, pf::Object* parent = nullptr) {
  pf::Object& o = w.createObject(mesh, parent);
  o.setLocalPosition(at);
  o.addComponent<pf::MeshRenderer>()->mesh = mesh;
  if (clip) {
    auto* c = o.addComponent<pf::ClipAnimation>();
    c->clip = clip;
    c->duration = 0.8f;
  }
  return o;
}

void buildStage(pf::World& w, bool moving) {
  pf::Object& cam = w.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.setLocalPosition({0, 5, -12.5f});
  cam.setLocalEulerAngles({18, 0, 0});
  cam.addComponent<pf::Camera>()->fieldOfView = 60;
  thing(w, "backdrop-hills", {0, -1.5f, 26}).setLocalScale({1.3f, 1.3f, 1});
  thing(w, "ground", {0, 0, 3.5f}).setLocalScale({0.92f, 1, 1.12f});
  thing(w, "tree", {-3.4f, 0, 7.5f});
  thing(w, "bush", {3.6f, 0, 2});
  pf::Object& cage = thing(w, "cage", {-1.7f, 0, 4.2f});
  thing(w, "cagedoor", {0.62f, 0, -0.8f}, nullptr, &cage);
  const char* clip = moving ? "run" : nullptr;
  thing(w, "tiger", {-1.8f, 0, 4.3f}, clip).setLocalScale({0.8f, 0.8f, 0.8f});
  thing(w, "ape", {2.4f, 0, 6.8f}, moving ? "roar" : nullptr);
  thing(w, "chain", {1.2f, 2.6f, 6.5f});
  thing(w, "chain", {3.6f, 2.6f, 6.5f});
  thing(w, "girl", {0.9f, 0, 3.2f}, clip);
  thing(w, "policeman", {-3, 0, 1.2f}, moving ? "chase" : nullptr);
  thing(w, "sleep", {-2.7f, 1.8f, 1.2f});
  thing(w, "thief", {3, 0, 0.6f}, moving ? "try" : nullptr);
  thing(w, "kid", {-0.3f, 0, 0.2f}, clip);
  thing(w, "hero", {1.4f, 0, -0.4f}, moving ? "punch" : nullptr);
  thing(w, "pig", {-1, 0, 1.5f}, clip);
  thing(w, "elephant", {3.2f, 0, 4}, clip);
  thing(w, "bird", {0.2f, 6.2f, 4}, moving ? "fly" : nullptr);
  thing(w, "bird", {-0.8f, 5.6f, 4.5f}, moving ? "fly" : nullptr);
}

// Argument: 0 all still, 1 the characters moving, 2 the camera flying as well.
void BM_DrawStoryStage(benchmark::State& state) {
  BenchDataDir data("boltfall-story-bench");
  pf::EngineConfig config;
  config.dataDir = data.path;
  config.echoLog = false;
  pf::Engine engine(std::move(config));
  // What the game draws, as it registers it at start-up.
  boltfall::art::registerArt(engine);
  pf::World& world = engine.world();
  const int mode = static_cast<int>(state.range(0));
  buildStage(world, mode >= 1);
  auto renderer = pf::Renderer::createOffscreen(720, 1280, engine.log());
  if (!renderer) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  pf::Object* cam = world.findByName("Main Camera");
  for (int i = 0; i < 2; ++i) {
    engine.frame();
    renderer->drawFrame(world, engine.time());
  }
  float t = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The clips move on with the engine's frame; only the drawing is timed.
    engine.frame();
    t += 1.0f / 60;
    if (mode == 2) cam->setLocalPosition({0.02f * t, 5 - 0.05f * t, -12.5f + 0.03f * t});
    state.ResumeTiming();
    renderer->drawFrame(world, engine.time());
  }
}
BENCHMARK(BM_DrawStoryStage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
