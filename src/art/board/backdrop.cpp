#include "art/board/backdrop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "art/palette.h"
#include "platform/render/local_shapes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/scene_view.h"
#include "platform/render/shapes.h"
#include "platform/render/surface.h"
#include "platform/scene/object.h"

namespace boltfall::art {
namespace {

// The plate's corner and border, local units of the board.
constexpr float kPlateCorner = 0.38f;
constexpr float kBorder = 0.045f;
constexpr float kRim = 0.09f;
constexpr int kSpecks = 900;

struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (i * 8)) & 0xff;
      h *= 1099511628211ull;
    }
  }
  void add(float f) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(f * 100)))); }
  void add(Vec2 v) {
    add(v.x);
    add(v.y);
  }
};

// A fixed scatter of points for the felt's nap, the same every frame.
struct Scatter {
  std::uint32_t s = 0x9e3779b9u;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s & 0xffffff) / static_cast<float>(0xffffff);
  }
};

void drawTable(Batch& b, const Letterbox& box) {
  const Vec2 o = box.offset, s = box.size;
  const Rgba8 top = toRgba8(palette::kTableTop), bottom = toRgba8(palette::kTableBottom);
  const int a = b.vertex(o, top), c = b.vertex({o.x + s.x, o.y}, top);
  const int d = b.vertex(o + s, bottom), e = b.vertex({o.x, o.y + s.y}, bottom);
  b.quad(a, c, d, e);
}

// Output pixels surely inside the felt (which is opaque): its straight middle band between the
// round corners, a little inside; empty unless the plate stands upright on the output.
shapes::Rect insideFelt(const Backdrop& d) {
  const Affine2& at = d.plateAt;
  if (at.ax.y != 0 || at.ay.x != 0 || !(at.ax.x > 0) || !(at.ay.y != 0)) return {};
  const Vec2 a = at.apply({d.plateMin.x + kPlateCorner, d.plateMin.y + 0.02f});
  const Vec2 b = at.apply({d.plateMax.x - kPlateCorner, d.plateMax.y - 0.02f});
  constexpr float kIn = 2;  // pixels, past the rounding of the felt's edges
  const float x0 = std::min(a.x, b.x) + kIn, x1 = std::max(a.x, b.x) - kIn;
  const float y0 = std::min(a.y, b.y) + kIn, y1 = std::max(a.y, b.y) - kIn;
  if (!(x1 > x0 && y1 > y0)) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void drawPlate(Surface& s, const Backdrop& d) {
  Batch& b = s.batch();
  const Affine2& at = d.plateAt;
  const float px = at.scale();
  const Vec2 grow{kRim, kRim}, border{kBorder, kBorder};
  // A soft shadow under the plate, then its dark rim, a light border line and the felt. The
  // felt covers the middle of the others.
  const Affine2 low{at.origin + Vec2{0, 0.12f * px}, at.ax, at.ay};
  s.hideUnder(insideFelt(d));
  shapes::fillConvex(b, local::rect(low, d.plateMin - grow, d.plateMax + grow, kPlateCorner + kRim),
                     toRgba8(hexColor(0x000000, 0.45f)), 0.5f * px);
  shapes::fillConvex(b, local::rect(at, d.plateMin - grow, d.plateMax + grow, kPlateCorner + kRim),
                     toRgba8(palette::kFeltRim), 1.2f);
  shapes::fillConvex(b, local::rect(at, d.plateMin - border, d.plateMax + border, kPlateCorner + kBorder),
                     toRgba8(palette::kFeltBorder), 1.2f);
  s.hideUnder({});
  const std::vector<Vec2> felt = local::rect(at, d.plateMin, d.plateMax, kPlateCorner);
  const Vec2 centre = at.apply((d.plateMin + d.plateMax) * 0.5f + Vec2{0, 0.15f * (d.plateMax.y - d.plateMin.y)});
  shapes::fillFan(b, centre, felt, toRgba8(palette::kFeltCentre), toRgba8(palette::kFeltEdge));
  shapes::strokePolyline(b, felt, true, 1.5f, toRgba8(palette::kFeltEdge), 1);
  // The nap of the felt: faint specks, lighter and darker.
  Scatter rnd;
  const Vec2 size = d.plateMax - d.plateMin;
  for (int i = 0; i < kSpecks; ++i) {
    const Vec2 p = at.apply(d.plateMin + Vec2{0.03f + (size.x - 0.06f) * rnd.next(), 0.03f + (size.y - 0.06f) * rnd.next()});
    const bool light = rnd.next() < 0.5f;
    const float r = 0.6f + rnd.next() * 0.9f;
    // A speck wholly off the output draws no pixel: not worked out at all.
    const float reach = r + 4;  // past its fading edge and the mitres of its corners
    if (p.x < -reach || p.y < -reach || p.x > d.output.x + reach || p.y > d.output.y + reach) continue;
    shapes::fillCircle(b, p, r, toRgba8(light ? hexColor(0xbfe9df, 0.07f) : hexColor(0x000000, 0.08f)), 1);
  }
}

void drawHole(Surface& s, const BackdropHole& h) {
  const float r = h.radius;
  // The lit far wall shows as a light lip at the bottom; inside, the floor of the hole lies in
  // shadow towards the top-left.
  s.ring(h.center + Vec2{0, r * 0.07f}, r * 1.1f, 0, toRgba8(faded(palette::kHoleLip, 0.55f)), 1.5f);
  s.ring(h.center, r, 0, toRgba8(palette::kHole), 1.2f);
  s.ring(h.center + Vec2{r * 0.12f, r * 0.16f}, r * 0.7f, 0, toRgba8(palette::kHoleFloor), r * 0.35f);
}

}  // namespace

std::uint64_t Backdrop::key() const {
  Hasher h;
  h.add(std::uint64_t{3});  // bump when the look changes
  h.add(output);
  h.add(box.offset);
  h.add(box.size);
  h.add(static_cast<std::uint64_t>(hasPlate));
  if (hasPlate) {
    h.add(plateAt.origin);
    h.add(plateAt.ax);
    h.add(plateAt.ay);
    h.add(plateMin);
    h.add(plateMax);
  }
  h.add(static_cast<std::uint64_t>(holes.size()));
  for (const BackdropHole& hole : holes) {
    h.add(hole.center);
    h.add(hole.radius);
  }
  return h.h;
}

std::uint64_t Backdrop::tableKey() const {
  Hasher h;
  h.add(std::uint64_t{1});  // bump when the table's look changes
  h.add(output);
  h.add(box.offset);
  h.add(box.size);
  return h.h;
}

void drawBackdrop(Surface& surface, const Backdrop& d) {
  // The table fills the whole output and depends on its size alone: while the plate flies with
  // the camera, the table is laid from the copy kept of it.
  if (surface.beginUnderlay(d.tableKey())) {
    surface.clear(toRgba8(palette::kBars));
    drawTable(surface.batch(), d.box);
    surface.endUnderlay();
  }
  if (d.hasPlate) drawPlate(surface, d);
  for (const BackdropHole& h : d.holes) drawHole(surface, h);
}

PlateExtent plateAround(Vec2 lo, Vec2 hi, bool hasContent) {
  PlateExtent e{kPlateMin, kPlateMax};
  if (!hasContent) return e;
  // Grown where the level reaches further, evenly on both sides of the board's centre line.
  const float half = std::max({-kPlateMin.x, kPlateMargin - lo.x, hi.x + kPlateMargin});
  e.min = {-half, std::min(kPlateMin.y, lo.y - kPlateMargin)};
  e.max = {half, std::max(kPlateMax.y, hi.y + kPlateMargin)};
  return e;
}

std::uint64_t BoardBackdrop::prepare(const BackdropScene& scene) {
  backdrop_ = Backdrop{};
  backdrop_.output = scene.output;
  backdrop_.box = scene.box;
  shadowPlane_.reset();
  if (!scene.view) return backdrop_.key();
  const SceneView& view = *scene.view;
  const MeshRenderer* board = nullptr;
  for (const SeenMesh& m : scene.meshes)
    if (m.renderer->mesh == "board") {
      board = m.renderer;
      break;
    }
  auto isHole = [](const SeenMesh& m) { return m.renderer->mesh == "hole"; };
  if (board) {
    const Object& b = board->gameObject();
    shadowPlane_ = b.position().z;
    if (plateBoard_ != b.instanceId()) {
      // The plate is sized once per board, to where the level starts out: its holes and pieces,
      // and the bolts, keys and locks in view.
      Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
      auto take = [&](Vec3 world) {
        const Vec3 l = b.inverseTransformPoint(world);
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
      };
      for (const SeenMesh& m : scene.meshes) {
        const std::string& mesh = m.renderer->mesh;
        const Object& o = m.renderer->gameObject();
        if (isHole(m)) {
          take(o.position());
        } else if (mesh == "piece") {
          for (Vec3 q : m.renderer->points) take(o.transformPoint(q));
        } else if (m.visible && (mesh == "key" || mesh == "lock" || mesh == "bolt")) {
          take(o.position());
        }
      }
      plate_ = plateAround(lo, hi, lo.x <= hi.x);
      plateBoard_ = b.instanceId();
    }
    backdrop_.hasPlate = view.visible(view.project(b.position()).z);
    backdrop_.plateAt = view.placement(b);
    backdrop_.plateMin = plate_.min;
    backdrop_.plateMax = plate_.max;
  }
  for (const SeenMesh& m : scene.meshes) {
    if (!isHole(m)) continue;
    const Object& h = m.renderer->gameObject();
    const Affine2 at = view.placement(h);
    if (view.visible(view.project(h.position()).z)) backdrop_.holes.push_back({at.origin, kHoleRadius * at.scale()});
  }
  return backdrop_.key();
}

Rgba8 BoardBackdrop::barsColor() const { return toRgba8(palette::kBars); }

void BoardBackdrop::draw(Surface& surface) { drawBackdrop(surface, backdrop_); }

}  // namespace boltfall::art
