// What drawing costs with the software renderer off-screen at 720 x 1280: a generated board of
// 30 holed planks and 40 bolts (one in five lifted) under a small interface. The budget for a
// frame's drawing is well under 4 ms. Things that stand still are drawn from kept pictures, so
// a still board is the common case; the worst case has every piece and bolt moving at once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "art/register_art.h"
#include "bench_data_dir.h"
#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace {

void uiElement(pf::World& w, const char* name, pf::Vec3 at, pf::Vec3 size, const char* picture, const char* text) {
  pf::Object& o = w.createObject(name);
  auto* r = o.addComponent<pf::UiRect>();
  r->anchoredPosition = at;
  r->size = size;
  if (picture) o.addComponent<pf::UiImage>()->picture = picture;
  if (text) {
    auto* t = o.addComponent<pf::TextLabel>();
    t->setText(text);
    t->fontSize = 56;
  }
}

// The board as the level scenes lay it out: the camera 10 units in front of the board.
void buildScene(pf::World& w) {
  pf::Object& cam = w.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.setLocalPosition({0, -1, -11});
  cam.addComponent<pf::Camera>()->fieldOfView = 65;
  pf::Object& board = w.createObject("Board");
  board.setLocalPosition({0, -0.2f, -1});
  board.addComponent<pf::MeshRenderer>()->mesh = "board";
  for (int i = 0; i < 30; ++i) {
    const int col = i % 5, row = i / 5;
    const float x = -2.4f + 1.2f * static_cast<float>(col), y = 3.6f - 1.15f * static_cast<float>(row);
    pf::Object& piece = board.world().createObject("Piece" + std::to_string(i + 1), &board);
    piece.setLocalPosition({x, y, -0.12f * static_cast<float>(i % 4 + 1)});
    piece.setLocalEulerAngles({0, 0, static_cast<float>((i * 37) % 180)});
    auto* mr = piece.addComponent<pf::MeshRenderer>();
    mr->mesh = "piece";
    mr->color = {0.83f - 0.02f * static_cast<float>(i % 5), 0.6f, 0.36f, 1};
    mr->points = {{-0.75f, -0.22f, 0}, {0.75f, -0.22f, 0}, {0.75f, 0.22f, 0}, {-0.75f, 0.22f, 0}};
    mr->holes = {{{-0.5f, 0, 0}, 0.12f}, {{0.5f, 0, 0}, 0.12f}};
  }
  for (int i = 0; i < 40; ++i) {
    const float x = -2.7f + 0.6f * static_cast<float>(i % 10), y = 3.9f - 0.9f * static_cast<float>(i / 10);
    pf::Object& hole = w.createObject("Hole" + std::to_string(i + 1), &board);
    hole.setLocalPosition({x, y, 0});
    hole.addComponent<pf::MeshRenderer>()->mesh = "hole";
    pf::Object& plug = w.createObject("Plug" + std::to_string(i + 1), &board);
    plug.setLocalPosition({x, y, i % 5 == 0 ? -3.1f : -1.1f});
    pf::Object& bolt = w.createObject("Bolt" + std::to_string(i + 1), &plug);
    bolt.addComponent<pf::MeshRenderer>()->mesh = "bolt";
  }
  uiElement(w, "TargetObj", {110, 120, 0}, {96, 96, 0}, "coin", nullptr);
  uiElement(w, "coinText", {290, 120, 0}, {240, 90, 0}, nullptr, "125");
  uiElement(w, "Progress", {540, 240, 0}, {700, 48, 0}, "bar", nullptr);
  uiElement(w, "LevelText", {540, 330, 0}, {600, 90, 0}, nullptr, "Level 12");
  for (int i = 0; i < 3; ++i) {
    static const char* icons[3] = {"icon-freeze", "icon-unscrew", "icon-undo"};
    const float x = 270 + 270 * static_cast<float>(i);
    uiElement(w, "Booster", {x, 1760, 0}, {200, 160, 0}, "button", nullptr);
    uiElement(w, "BoosterIcon", {x, 1750, 0}, {110, 110, 0}, icons[i], nullptr);
  }
}

// Draws the board with `moving` pieces turning and as many bolts rising a little each frame.
void drawBoard(benchmark::State& state, int moving) {
  BenchDataDir data("boltfall-render-bench");
  pf::EngineConfig config;
  config.dataDir = data.path;
  config.echoLog = false;
  pf::Engine engine(std::move(config));
  // What the game draws, as it registers it at start-up.
  boltfall::art::registerArt(engine);
  pf::World& world = engine.world();
  buildScene(world);
  auto renderer = pf::Renderer::createOffscreen(720, 1280, engine.log());
  if (!renderer) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  std::vector<pf::Object*> movers;
  int pieces = 0, plugs = 0;
  for (pf::Object* o : world.objects()) {
    if (o->name().starts_with("Piece") && pieces++ < moving) movers.push_back(o);
    if (o->name().starts_with("Plug") && plugs++ < moving) movers.push_back(o);
  }
  // The backdrop and the texts are made in the first frames; still things are kept from the second.
  for (int i = 0; i < 2; ++i) renderer->drawFrame(world, engine.time());
  float turn = 0;
  for (auto _ : state) {
    turn += 0.5f;
    for (pf::Object* o : movers) {
      if (o->name().starts_with("Piece")) o->setLocalEulerAngles(o->localEulerAngles() + pf::Vec3{0, 0, 0.5f});
      else o->setLocalPosition(o->localPosition() + pf::Vec3{0, 0, turn > 180 ? 0.001f : -0.001f});
    }
    renderer->drawFrame(world, engine.time());
  }
}

// Argument: how many pieces (and as many bolts) move: none (a still board), a few (a typical
// moment of play: a piece swinging loose, a bolt being lifted), every one (the worst case).
void BM_DrawBoard(benchmark::State& state) { drawBoard(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_DrawBoard)->Arg(0)->Arg(3)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
