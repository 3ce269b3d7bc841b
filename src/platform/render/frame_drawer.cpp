#include "platform/render/frame_drawer.h"

#include <algorithm>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/log/log.h"
#include "platform/particles/particle_system.h"
#include "platform/render/draw_interface.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/painters.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

namespace pf {
namespace {

// The main camera by the engine's rule, in this world.
const Camera* mainCameraOf(const World& world) {
  const std::vector<Camera*> cams = world.findObjectsOfType<Camera>();
  for (const Camera* c : cams)
    if (c->enabled() && c->gameObject().compareTag("MainCamera")) return c;
  for (const Camera* c : cams)
    if (c->enabled()) return c;
  return nullptr;
}

struct Item {
  float depth;
  const Component* what;
  /// Null for a particle effect.
  const MeshPainter* painter = nullptr;
  MeshPart part = MeshPart::Whole;
  /// Drawn before everything that is not.
  bool underlay = false;
};

/// Paints the bars of the letterbox again, over whatever the world drew into them.
void coverBars(Surface& surface, const Letterbox& box, Vec2 output, Rgba8 bars) {
  const float top = box.offset.y, bottom = box.offset.y + box.size.y;
  const float left = box.offset.x, right = box.offset.x + box.size.x;
  if (top > 0.5f) surface.fillRect({0, 0, output.x, top}, bars);
  if (bottom < output.y - 0.5f) surface.fillRect({0, bottom, output.x, output.y - bottom}, bars);
  if (left > 0.5f) surface.fillRect({0, top, left, box.size.y}, bars);
  if (right < output.x - 0.5f) surface.fillRect({right, top, output.x - right, box.size.y}, bars);
}

}  // namespace

FrameDrawer::FrameDrawer(Log& log) : log_(log) {}

FrameDrawer::~FrameDrawer() = default;

void FrameDrawer::draw(Surface& surface, World& world, const Painters& painters, Vec2 gameSize, float seconds) {
  if (!backdropMade_) {
    backdrop_ = painters.makeBackdrop();
    backdropMade_ = true;
  }
  surface.beginFrame();
  const Vec2 output = surface.size();
  const Letterbox box = letterboxFor(gameSize, output);
  // The backdrop covers the whole output (bars included), so a kept one needs no clearing first.
  auto backdropPass = [&](const BackdropScene& scene) {
    const std::uint64_t key = backdrop_ ? backdrop_->prepare(scene) : 1;
    if (!surface.beginBackdrop(key)) return;
    if (backdrop_) {
      backdrop_->draw(surface);
    } else {
      surface.clear({0, 0, 0, 255});
    }
    surface.endBackdrop();
  };
  BackdropScene scene;
  scene.output = output;
  scene.box = box;
  const Camera* camera = mainCameraOf(world);
  std::vector<Object*> interface;
  std::vector<Item> items;
  std::vector<SeenMesh> seen;
  const std::vector<Object*> objects = world.objects();
  if (camera) {
    const SceneView view(*camera, box);
    for (const Object* o : objects) {
      if (!o->activeInHierarchy() || o->getComponent<UiRect>()) continue;
      for (const auto& c : o->components()) {
        if (c->destroying() || !c->enabled()) continue;
        if (const auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
          const MeshPainter* painter = painters.mesh(mr->mesh);
          if (!painter) {
            if (warned_.insert("mesh:" + mr->mesh).second)
              log_.warning("No drawing for mesh '{}' (on '{}')", mr->mesh, o->name());
            continue;
          }
          SeenMesh& s = seen.emplace_back(SeenMesh{mr, false});
          if (!painter->draw) continue;  // the backdrop's
          auto add = [&](float depth, MeshPart part) {
            // A floor reaches out from under the camera: its own drawing cuts it at the near plane.
            if (!painter->underlay && !view.visible(depth)) return;
            items.push_back({depth, mr, painter, part, painter->underlay});
            s.visible = true;
          };
          if (painter->splitZ > 0) {
            add(view.project(o->transformPoint({0, 0, painter->splitZ})).z, MeshPart::Back);
            add(view.project(o->transformPoint({0, 0, -painter->splitZ})).z, MeshPart::Front);
          } else {
            add(view.project(o->position()).z, MeshPart::Whole);
          }
        } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(c.get()); ps && ps->isPlaying()) {
          const float depth = view.project(o->position()).z;
          if (view.visible(depth)) items.push_back({depth, ps});
        }
      }
    }

    // Underlays first, then far to near; things at one depth in creation order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.underlay != b.underlay) return a.underlay;
      return a.depth > b.depth;
    });
    scene.view = &view;
    scene.meshes = seen;
    // The first thing drawn over the backdrop may hide all of it (a stage's far scenery filling
    // the screen): then only what the backdrop tells the world (its shadow plane) is worked out.
    const Item* first = items.empty() ? nullptr : &items.front();
    const bool backdropHidden = first && first->painter && first->underlay && first->painter->covers &&
                                first->painter->covers(view, *static_cast<const MeshRenderer*>(first->what), output);
    if (backdropHidden) {
      if (backdrop_) backdrop_->prepare(scene);
    } else {
      backdropPass(scene);
    }
    // Painters only look at the world: one interface order serves both passes.
    interface = interfaceOrder(world);
    drawInterface(surface, world, painters, gameSize, box, keeper_, log_, warned_, InterfacePass::BehindWorld, camera,
                  &interface);
    WorldPaint paint{surface, view, caches_, keeper_, backdrop_ ? backdrop_->shadowPlane() : std::nullopt, seconds};
    for (const Item& item : items) {
      if (!item.painter) {
        drawParticles(paint, *static_cast<const ParticleSystem*>(item.what));
        continue;
      }
      item.painter->draw(paint, *static_cast<const MeshRenderer*>(item.what), item.part);
    }
    // The world stays on the game screen: what moved out of it (a falling piece, a stage) is not
    // drawn into the bars of a window of another shape.
    coverBars(surface, box, output, backdrop_ ? backdrop_->barsColor() : Rgba8{0, 0, 0, 255});
  } else {
    backdropPass(scene);
  }
  caches_.endFrame();

  drawInterface(surface, world, painters, gameSize, box, keeper_, log_, warned_, InterfacePass::OverWorld, camera,
                camera ? &interface : nullptr);
  keeper_.endFrame();
  surface.flush();
  surface.endFrame();
}

}  // namespace pf
