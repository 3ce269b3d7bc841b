// The registries of what a game draws, and the frame drawer handing the world to them: painters
// are found by their exact mesh or picture name, registering a name again replaces its painter,
// picture families are asked after exact names in the order added, an unknown name is drawn as
// nothing (a mesh) or a plain box (a picture) and logged once, meshes reach their painters far to
// near with underlays first and split meshes in halves, and the backdrop painter hears of every
// mesh and is drawn again only when its key changes; a background canvas is drawn behind the world
// by its camera.
#include "platform/render/painters.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics3d/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/background_canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace {

// What the painters below were asked to draw, in order.
std::vector<std::string> g_drawn;

void paintA(pf::WorldPaint&, const pf::MeshRenderer& r, pf::MeshPart part) {
  g_drawn.push_back("A:" + r.gameObject().name() + (part == pf::MeshPart::Back ? ":back" : part == pf::MeshPart::Front ? ":front" : ""));
}
void paintB(pf::WorldPaint&, const pf::MeshRenderer& r, pf::MeshPart) { g_drawn.push_back("B:" + r.gameObject().name()); }
// Records the plane shadows fall on.
std::optional<float> g_shadowPlane;
void paintShadowed(pf::WorldPaint& paint, const pf::MeshRenderer&, pf::MeshPart) { g_shadowPlane = paint.shadowPlane; }

void pictureA(pf::Surface&, std::string_view name, pf::shapes::Rect, const pf::PictureStyle&) {
  g_drawn.push_back("pictureA:" + std::string(name));
}
void pictureB(pf::Surface&, std::string_view name, pf::shapes::Rect, const pf::PictureStyle&) {
  g_drawn.push_back("pictureB:" + std::string(name));
}
bool numbered(std::string_view name) { return name.starts_with("n-"); }
bool anything(std::string_view) { return true; }

TEST(Painters, FindsAMeshPainterByItsExactName) {
  pf::Painters p;
  p.addMesh("crate", {paintA, 0.5f, true});
  const pf::MeshPainter* m = p.mesh("crate");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->draw, &paintA);
  EXPECT_FLOAT_EQ(m->splitZ, 0.5f);
  EXPECT_TRUE(m->underlay);
  for (const char* other : {"", "Crate", "crate ", "crates"}) EXPECT_EQ(p.mesh(other), nullptr) << other;
}

TEST(Painters, RegisteringAMeshAgainReplacesItsPainter) {
  pf::Painters p;
  p.addMesh("crate", {paintA});
  p.addMesh("crate", {paintB});
  ASSERT_NE(p.mesh("crate"), nullptr);
  EXPECT_EQ(p.mesh("crate")->draw, &paintB);
  EXPECT_FALSE(p.mesh("crate")->underlay);
}

TEST(Painters, AMeshOfTheBackdropHasAPainterThatDrawsNothingItself) {
  pf::Painters p;
  p.addMesh("floor", {});
  ASSERT_NE(p.mesh("floor"), nullptr);
  EXPECT_EQ(p.mesh("floor")->draw, nullptr);
}

TEST(Painters, FindsPicturesByExactNameBeforeFamiliesInTheOrderAdded) {
  pf::Painters p;
  p.addPictureFamily(numbered, pictureA);
  p.addPictureFamily(anything, pictureB);
  p.addPicture("n-1", pictureB);
  EXPECT_EQ(p.picture("n-1"), &pictureB) << "an exact name comes first";
  EXPECT_EQ(p.picture("n-2"), &pictureA) << "the first family that knows it";
  EXPECT_EQ(p.picture("other"), &pictureB);
  pf::Painters none;
  EXPECT_EQ(none.picture("n-1"), nullptr);
}

TEST(Painters, RegisteringAPictureAgainReplacesItAndNullIsIgnored) {
  pf::Painters p;
  p.addPicture("panel", pictureA);
  p.addPicture("panel", pictureB);
  EXPECT_EQ(p.picture("panel"), &pictureB);
  p.addPicture("panel", nullptr);
  EXPECT_EQ(p.picture("panel"), &pictureB);
  p.addPictureFamily(nullptr, pictureA);
  p.addPictureFamily(anything, nullptr);
  EXPECT_EQ(p.picture("other"), nullptr);
}

struct CountingBackdrop final : pf::BackdropPainter {
  struct Counts {
    int prepared = 0, drawn = 0;
    std::vector<std::string> meshes;  // of the last prepare, "name" or "name*" when visible
    bool hadView = false;
  };
  explicit CountingBackdrop(Counts& c, const std::uint64_t& key) : counts(c), key(key) {}
  std::uint64_t prepare(const pf::BackdropScene& scene) override {
    ++counts.prepared;
    counts.hadView = scene.view != nullptr;
    counts.meshes.clear();
    for (const pf::SeenMesh& m : scene.meshes) counts.meshes.push_back(m.renderer->gameObject().name() + (m.visible ? "*" : ""));
    return key;
  }
  void draw(pf::Surface& surface) override {
    ++counts.drawn;
    surface.clear({10, 20, 30, 255});
  }
  std::optional<float> shadowPlane() const override { return 2.5f; }
  Counts& counts;
  const std::uint64_t& key;
};

TEST(Painters, MakesANewBackdropPainterEachTimeOrNoneWhenNoneIsRegistered) {
  pf::Painters p;
  EXPECT_EQ(p.makeBackdrop(), nullptr);
  CountingBackdrop::Counts counts;
  const std::uint64_t key = 7;
  p.setBackdrop([&] { return std::make_unique<CountingBackdrop>(counts, key); });
  auto a = p.makeBackdrop(), b = p.makeBackdrop();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.get(), b.get());
}

/// A bare engine (no game) with a camera at z -10 looking along +z.
struct FrameDrawing : ::testing::Test {
  std::vector<std::string> lines;
  std::unique_ptr<pf::Engine> engine;
  std::unique_ptr<pf::Renderer> renderer;

  void SetUp() override {
    g_drawn.clear();
    g_shadowPlane.reset();
    pf::EngineConfig config;
    config.echoLog = false;
    config.traceSink = [this](std::string_view line) { lines.emplace_back(line); };
    engine = std::make_unique<pf::Engine>(std::move(config));
    renderer = pf::Renderer::createOffscreen(180, 320, engine->log());
    ASSERT_TRUE(renderer);
    pf::Object& cam = world().createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setLocalPosition({0, 0, -10});
    cam.addComponent<pf::Camera>()->fieldOfView = 60;
  }
  void TearDown() override {
    renderer.reset();
    engine.reset();
  }
  pf::World& world() { return engine->world(); }
  pf::Painters& painters() { return engine->painters(); }
  pf::Object& thing(const std::string& name, const std::string& mesh, pf::Vec3 at) {
    pf::Object& o = world().createObject(name);
    o.setLocalPosition(at);
    o.addComponent<pf::MeshRenderer>()->mesh = mesh;
    return o;
  }
  void draw() { renderer->drawFrame(world(), engine->time()); }
  int linesWith(const std::string& text) const {
    int n = 0;
    for (const std::string& l : lines) n += l.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(FrameDrawing, HandsMeshesToTheirPaintersFarToNearWithUnderlaysFirst) {
  painters().addMesh("a", {paintA});
  painters().addMesh("floor", {paintB, 0, true});
  thing("near", "a", {0, 0, 0});
  thing("far", "a", {0, 0, 5});
  thing("ground", "floor", {0, -1, -2});
  thing("behind", "a", {0, 0, -20});  // behind the camera: not drawn
  draw();
  EXPECT_EQ(g_drawn, (std::vector<std::string>{"B:ground", "A:far", "A:near"}));
}

TEST_F(FrameDrawing, DrawsASplitMeshInHalvesAroundWhatStandsInside) {
  painters().addMesh("box", {paintA, 1.0f});
  painters().addMesh("b", {paintB});
  thing("box", "box", {0, 0, 0});
  thing("inside", "b", {0, 0, 0.1f});
  draw();
  EXPECT_EQ(g_drawn, (std::vector<std::string>{"A:box:back", "B:inside", "A:box:front"}));
}

TEST_F(FrameDrawing, LogsAnUnknownMeshOnceAndDrawsTheRest) {
  painters().addMesh("a", {paintA});
  thing("one", "mystery", {0, 0, 0});
  thing("two", "mystery", {0, 0, 1});
  thing("known", "a", {0, 0, 2});
  draw();
  draw();
  EXPECT_EQ(linesWith("No drawing for mesh 'mystery' (on 'one')"), 1);
  EXPECT_EQ(linesWith("No drawing for mesh"), 1);
  EXPECT_EQ(g_drawn, (std::vector<std::string>{"A:known", "A:known"}));
}

TEST_F(FrameDrawing, DrawsNothingButPlainBoxesWithNoPainters) {
  thing("one", "a", {0, 0, 0});
  pf::Object& box = world().createObject("Box");
  auto* rect = box.addComponent<pf::UiRect>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f, 0};
  rect->size = {200, 200, 0};
  box.addComponent<pf::UiImage>()->picture = "panel";
  draw();
  const std::vector<std::uint32_t> px = renderer->readPixels();
  EXPECT_EQ(px.front(), 0xff000000u) << "no backdrop: a black frame";
  EXPECT_EQ(px[160 * 180 + 90], 0xfffff6e6u) << "the unpainted picture: a cream box in the middle";
  EXPECT_EQ(linesWith("No picture named 'panel' (on 'Box')"), 1);
}

TEST_F(FrameDrawing, HandsPicturesToTheirPainterByName) {
  painters().addPicture("panel", pictureA);
  pf::Object& box = world().createObject("Box");
  box.addComponent<pf::UiRect>()->size = {200, 200, 0};
  box.addComponent<pf::UiImage>()->picture = "panel";
  draw();
  EXPECT_EQ(g_drawn, (std::vector<std::string>{"pictureA:panel"}));
  EXPECT_EQ(linesWith("No picture named"), 0);
}

TEST_F(FrameDrawing, TellsTheBackdropOfEveryMeshAndRedrawsItOnlyWhenItsKeyChanges) {
  CountingBackdrop::Counts counts;
  std::uint64_t key = 7;
  painters().setBackdrop([&] { return std::make_unique<CountingBackdrop>(counts, key); });
  painters().addMesh("floor", {});
  painters().addMesh("a", {paintShadowed});
  thing("Floor", "floor", {0, 0, 3});
  thing("seen", "a", {0, 0, 0});
  thing("behind", "a", {0, 0, -20});
  draw();
  EXPECT_EQ(counts.meshes, (std::vector<std::string>{"Floor", "seen*", "behind"}));
  EXPECT_TRUE(counts.hadView);
  EXPECT_EQ(renderer->readPixels().front(), 0xff0a141eu);
  EXPECT_EQ(g_shadowPlane, std::optional<float>(2.5f)) << "the backdrop's shadow plane reaches the painters";
  draw();
  EXPECT_EQ(counts.prepared, 2);
  EXPECT_EQ(counts.drawn, 1) << "the same key: the kept backdrop is laid again";
  EXPECT_EQ(renderer->readPixels().front(), 0xff0a141eu);
  key = 8;
  draw();
  EXPECT_EQ(counts.drawn, 2);
  EXPECT_EQ(g_drawn, (std::vector<std::string>{})) << "a backdrop mesh is never drawn on its own";
}

bool coversAll(const pf::SceneView&, const pf::MeshRenderer&, pf::Vec2) { return true; }
bool coversNothing(const pf::SceneView&, const pf::MeshRenderer&, pf::Vec2) { return false; }

TEST_F(FrameDrawing, AnUnderlayThatCoversTheWholeOutputFirstHidesTheBackdrop) {
  CountingBackdrop::Counts counts;
  std::uint64_t key = 7;
  painters().setBackdrop([&] { return std::make_unique<CountingBackdrop>(counts, key); });
  painters().addMesh("a", {paintShadowed});
  painters().addMesh("sky", {paintB, 0, true, coversNothing});
  thing("Sky", "sky", {0, 0, 20});
  thing("seen", "a", {0, 0, 0});
  draw();
  EXPECT_EQ(counts.drawn, 1) << "an underlay that does not cover everything leaves the backdrop to be drawn";
  painters().addMesh("sky", {paintB, 0, true, coversAll});
  key = 8;
  g_shadowPlane.reset();
  draw();
  EXPECT_EQ(counts.prepared, 2);
  EXPECT_EQ(counts.drawn, 1) << "hidden under the sky, the backdrop is not drawn";
  EXPECT_EQ(g_shadowPlane, std::optional<float>(2.5f)) << "its shadow plane still reaches the painters";
  // The sky must be the first thing drawn over the backdrop: a covering underlay drawn after
  // another one hides nothing of what the first one leaves showing.
  painters().addMesh("floor", {paintA, 0, true});
  thing("Floor", "floor", {0, 0, 30});
  key = 9;
  draw();
  EXPECT_EQ(counts.drawn, 2);
}

// A background canvas drawn by the camera that draws the frame lies behind the world: its
// pictures come before every mesh and it lets the pointer through to what stands in front. With
// no camera of its own, or another camera's, it is ordinary interface, over the world.
enum class CanvasCamera { None, Another, TheMainOne };
struct BackgroundCanvasCase {
  const char* name;
  CanvasCamera camera;
  std::vector<std::string> drawn;
  bool catchesThePointer;
};
struct BackgroundCanvasDrawing : FrameDrawing, ::testing::WithParamInterface<BackgroundCanvasCase> {};

TEST_P(BackgroundCanvasDrawing, LiesBehindTheWorldOnlyForTheCameraThatDrawsTheFrame) {
  const BackgroundCanvasCase& c = GetParam();
  painters().addMesh("a", {paintA});
  painters().addPicture("wall", pictureA);
  painters().addPicture("hud", pictureB);
  thing("board", "a", {0, 0, 0}).addComponent<pf::BoxCollider>();
  pf::Object& canvas = world().createObject("BgCanvas");
  auto* background = canvas.addComponent<pf::BackgroundCanvas>();
  if (c.camera == CanvasCamera::Another) background->renderCamera = world().createObject("Other").addComponent<pf::Camera>();
  if (c.camera == CanvasCamera::TheMainOne) background->renderCamera = pf::Camera::main();
  pf::Object& wall = world().createObject("Wall", &canvas);
  auto* wallRect = wall.addComponent<pf::UiRect>();
  wallRect->anchorMin = wallRect->anchorMax = {0.5f, 0.5f, 0};
  wallRect->size = {400, 400, 0};
  wall.addComponent<pf::UiImage>()->picture = "wall";
  pf::Object& hud = world().createObject("Hud");
  hud.addComponent<pf::UiRect>()->size = {100, 100, 0};
  hud.addComponent<pf::UiImage>()->picture = "hud";
  draw();
  EXPECT_EQ(g_drawn, c.drawn);
  // A press in the middle of the screen: on the wall, in front of the board's collider.
  engine->input().pressAt(wallRect->screenCenter());
  engine->frame();
  EXPECT_EQ(engine->pointerPressHit() == nullptr, c.catchesThePointer);
}

INSTANTIATE_TEST_SUITE_P(
    FrameDrawing, BackgroundCanvasDrawing,
    ::testing::Values(BackgroundCanvasCase{"NoCamera", CanvasCamera::None, {"A:board", "pictureA:wall", "pictureB:hud"}, true},
                      BackgroundCanvasCase{"AnotherCamera", CanvasCamera::Another, {"A:board", "pictureA:wall", "pictureB:hud"}, true},
                      BackgroundCanvasCase{"TheMainCamera", CanvasCamera::TheMainOne, {"pictureA:wall", "A:board", "pictureB:hud"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A backdrop that changes every frame (the board flying with the camera) is drawn every frame and
// not kept each time; once it holds still it is kept again; and no frame ever shows the picture
// of another key.
struct KeyColouredBackdrop final : pf::BackdropPainter {
  KeyColouredBackdrop(int& drawn, const std::uint64_t& key) : drawn(drawn), key(key) {}
  std::uint64_t prepare(const pf::BackdropScene&) override { return key; }
  void draw(pf::Surface& surface) override {
    ++drawn;
    surface.clear({static_cast<std::uint8_t>(key * 10), 0, 0, 255});
  }
  int& drawn;
  const std::uint64_t& key;
};

TEST_F(FrameDrawing, ABackdropChangingEveryFrameIsDrawnEachTimeAndKeptOnceItHolds) {
  int drawn = 0;
  std::uint64_t key = 1;
  painters().setBackdrop([&] { return std::make_unique<KeyColouredBackdrop>(drawn, key); });
  struct Frame {
    std::uint64_t key;
    int drawnAfter;
  };
  const Frame frames[] = {
      {1, 1}, {1, 1},                  // still: drawn once, then laid
      {2, 2}, {3, 3}, {4, 4}, {5, 5},  // flying: drawn every frame
      {5, 6}, {5, 6}, {5, 6},          // still again: drawn once more, then laid
      {3, 7},                          // a key of the flight, never kept: drawn
      {1, 8},                          // the first key again, after another change: drawn
      {1, 9}, {1, 9},                  // and once more as it holds, then laid
  };
  int n = 0;
  for (const Frame& f : frames) {
    key = f.key;
    draw();
    ++n;
    EXPECT_EQ(drawn, f.drawnAfter) << "frame " << n;
    EXPECT_EQ(renderer->readPixels().front(), 0xff000000u | (static_cast<std::uint32_t>(f.key * 10) << 16))
        << "frame " << n << " shows the picture of its own key";
  }
}

}  // namespace
