#include "platform/render/frame_drawer.h"

#include <algorithm>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/log/log.h"
#include "platform/particles/particle_system.h"
#include "platform/render/backdrop.h"
#include "platform/render/draw_interface.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/palette.h"
#include "platform/render/story_meshes.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_rect.h"

namespace pf {
namespace {

// Board units.
constexpr float kHoleRadius = 0.26f;
constexpr float kPlateMargin = 0.75f;
// Every board is at least this large, so that levels look alike; the camera the board sets up
// shows it whole on a phone-shaped screen, with room above for the counters and below for the
// catch zone and the buttons.
constexpr Vec2 kPlateMin{-3.1f, -3.3f}, kPlateMax{3.1f, 4.3f};

// The main camera by the engine's rule, in this world.
const Camera* mainCameraOf(const World& world) {
  const std::vector<Camera*> cams = world.findObjectsOfType<Camera>();
  for (const Camera* c : cams)
    if (c->enabled() && c->gameObject().compareTag("MainCamera")) return c;
  for (const Camera* c : cams)
    if (c->enabled()) return c;
  return nullptr;
}

enum class Kind { Piece, Bolt, Key, Lock, Coin, Particles, Story };

struct Item {
  float depth;
  Kind kind;
  const Component* what;
  const StoryMesh* story = nullptr;
  StoryPart part = StoryPart::Whole;
  /// Drawn before everything that is not (the stage's ground and far hills).
  bool underlay = false;
};

bool kindOf(const std::string& mesh, Kind& kind) {
  static const std::pair<const char*, Kind> names[] = {
      {"piece", Kind::Piece}, {"bolt", Kind::Bolt}, {"key", Kind::Key}, {"lock", Kind::Lock}, {"coin", Kind::Coin}};
  for (const auto& [name, k] : names)
    if (mesh == name) {
      kind = k;
      return true;
    }
  return false;
}

}  // namespace

PlateExtent plateAround(Vec2 lo, Vec2 hi, bool hasContent) {
  PlateExtent e{kPlateMin, kPlateMax};
  if (!hasContent) return e;
  // Grown where the level reaches further, evenly on both sides of the board's centre line.
  const float half = std::max({-kPlateMin.x, kPlateMargin - lo.x, hi.x + kPlateMargin});
  e.min = {-half, std::min(kPlateMin.y, lo.y - kPlateMargin)};
  e.max = {half, std::max(kPlateMax.y, hi.y + kPlateMargin)};
  return e;
}

void FrameDrawer::draw(Surface& surface, World& world, Vec2 gameSize, float seconds) {
  surface.beginFrame();
  const Vec2 output = surface.size();
  const Letterbox box = letterboxFor(gameSize, output);
  // The backdrop covers the whole output (bars included), so a kept one needs no clearing first.
  auto backdropPass = [&](const Backdrop& d) {
    if (!surface.beginBackdrop(d.key())) return;
    surface.clear(toRgba8(palette::kBars));
    drawBackdrop(surface, d);
    surface.endBackdrop();
  };
  const Camera* camera = mainCameraOf(world);
  Backdrop backdrop;
  backdrop.output = output;
  backdrop.box = box;
  std::vector<Item> items;
  const MeshRenderer* board = nullptr;
  std::vector<const MeshRenderer*> holes, pieces;
  const std::vector<Object*> objects = world.objects();
  if (camera) {
    const SceneView view(*camera, box);
    for (const Object* o : objects) {
      if (!o->activeInHierarchy() || o->getComponent<UiRect>()) continue;
      for (const auto& c : o->components()) {
        if (c->destroying() || !c->enabled()) continue;
        if (const auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
          Kind kind;
          if (mr->mesh == "board") {
            if (!board) board = mr;
            continue;
          }
          if (mr->mesh == "hole") {
            holes.push_back(mr);
            continue;
          }
          if (const StoryMesh* story = storyMesh(mr->mesh)) {
            auto add = [&](Vec3 local, StoryPart part) {
              const float depth = view.project(o->transformPoint(local)).z;
              // A floor reaches out from under the camera: its own drawing cuts it at the near plane.
              if (story->underlay || view.visible(depth))
                items.push_back({depth, Kind::Story, mr, story, part, story->underlay});
            };
            if (story->splitZ > 0) {
              add({0, 0, story->splitZ}, StoryPart::Back);
              add({0, 0, -story->splitZ}, StoryPart::Front);
            } else {
              add({}, StoryPart::Whole);
            }
            continue;
          }
          if (!kindOf(mr->mesh, kind)) {
            if (warned_.insert("mesh:" + mr->mesh).second)
              log_.warning("No drawing for mesh '{}' (on '{}')", mr->mesh, o->name());
            continue;
          }
          if (kind == Kind::Piece) pieces.push_back(mr);
          const float depth = view.project(o->position()).z;
          if (view.visible(depth)) items.push_back({depth, kind, mr});
        } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(c.get()); ps && ps->isPlaying()) {
          const float depth = view.project(o->position()).z;
          if (view.visible(depth)) items.push_back({depth, Kind::Particles, ps});
        }
      }
    }

    WorldPaint paint{surface, view, pieces_, keeper_};
    paint.seconds = seconds;
    if (board) {
      const Object& b = board->gameObject();
      paint.boardZ = b.position().z;
      paint.hasBoard = true;
      if (plateBoard_ != b.instanceId()) {
        // The plate is sized once per board, to where the level starts out.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        auto take = [&](Vec3 world) {
          const Vec3 l = b.inverseTransformPoint(world);
          lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
          hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
        };
        for (const MeshRenderer* h : holes) take(h->gameObject().position());
        for (const MeshRenderer* p : pieces)
          for (Vec3 q : p->points) take(p->gameObject().transformPoint(q));
        for (const Item& item : items)
          if (item.kind == Kind::Key || item.kind == Kind::Lock || item.kind == Kind::Bolt)
            take(item.what->gameObject().position());
        plate_ = plateAround(lo, hi, lo.x <= hi.x);
        plateBoard_ = b.instanceId();
      }
      backdrop.hasPlate = view.visible(view.project(b.position()).z);
      backdrop.plateAt = view.placement(b);
      backdrop.plateMin = plate_.min;
      backdrop.plateMax = plate_.max;
    }
    for (const MeshRenderer* h : holes) {
      const Affine2 at = view.placement(h->gameObject());
      if (view.visible(view.project(h->gameObject().position()).z))
        backdrop.holes.push_back({at.origin, kHoleRadius * at.scale()});
    }
    backdropPass(backdrop);

    // The stage's floor and far hills first, then far to near; things at one depth in creation order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.underlay != b.underlay) return a.underlay;
      return a.depth > b.depth;
    });
    for (const Item& item : items) {
      if (item.kind == Kind::Particles) {
        drawParticles(paint, *static_cast<const ParticleSystem*>(item.what));
        continue;
      }
      const auto& mr = *static_cast<const MeshRenderer*>(item.what);
      switch (item.kind) {
        case Kind::Piece: drawPiece(paint, mr); break;
        case Kind::Bolt: drawBolt(paint, mr); break;
        case Kind::Key: drawKey(paint, mr); break;
        case Kind::Lock: drawLock(paint, mr); break;
        case Kind::Coin: drawCoin(paint, mr); break;
        case Kind::Story: item.story->draw(paint, mr, item.part); break;
        case Kind::Particles: break;
      }
    }
  } else {
    backdropPass(backdrop);
  }
  pieces_.sweep();

  drawInterface(surface, world, gameSize, box, keeper_, log_, warned_);
  keeper_.endFrame();
  surface.flush();
  surface.endFrame();
}

}  // namespace pf
