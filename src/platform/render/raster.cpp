#include "platform/render/raster.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdio>
#include <cstdlib>

namespace pf {
namespace {

// Output pixels; anything further from the picture is a mistake upstream, not a shape.
constexpr float kFarOff = 1e7f;

// An edge with its upper end first (ties broken by x), so the two triangles on either side of it
// work out exactly the same crossing for every row.
struct Edge {
  float x0, y0, dxdy;
};

Edge edgeOf(Vec2 a, Vec2 b) {
  if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
  const float dy = b.y - a.y;
  return {a.x, a.y, dy > 0 ? (b.x - a.x) / dy : 0.0f};
}

float crossingAt(const Edge& e, float y) { return e.x0 + (y - e.y0) * e.dxdy; }

// ceil() for the values we meet (well inside the int range), without a library call per row.
inline int ceilOf(float v) {
  const int t = static_cast<int>(v);
  return t + (v > static_cast<float>(t) ? 1 : 0);
}

// dst over by src with alpha a (0..255), 8 bits a channel.
inline std::uint32_t blend(std::uint32_t d, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  if (a >= 255) return 0xff000000u | (r << 16) | (g << 8) | b;
  const std::uint32_t ia = 255 - a;
  const std::uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255, da = d >> 24;
  auto mix = [&](std::uint32_t s, std::uint32_t t) { return ((s * a + t * ia + 128) * 257) >> 16; };
  const std::uint32_t na = a + (((da * ia + 128) * 257) >> 16);
  return (na << 24) | (mix(r, dr) << 16) | (mix(g, dg) << 8) | mix(b, db);
}

// Rows whose pixel centres y + 0.5 lie in [top, bottom), clipped to the picture.
std::pair<int, int> rowsBetween(float top, float bottom, int height) {
  return {std::max(0, ceilOf(top - 0.5f)), std::min(height, ceilOf(bottom - 0.5f))};
}

// Columns whose pixel centres lie in [left, right), clipped.
std::pair<int, int> columnsBetween(float left, float right, int width) {
  return {std::max(0, ceilOf(left - 0.5f)), std::min(width, ceilOf(right - 0.5f))};
}

void spanUniform(std::uint32_t* row, int x0, int x1, Rgba8 c) {
  if (c.a == 0) return;
  if (c.a == 255) {
    std::fill(row + x0, row + x1, packArgb(c));
    return;
  }
  for (int x = x0; x < x1; ++x) row[x] = blend(row[x], c.r, c.g, c.b, c.a);
}

long long gTris=0,gRows=0,gPix=0,gGour=0;
void triangle(PixelView v, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  const DrawVertex* p[3] = {&a, &b, &c};
  std::sort(p, p + 3, [](const DrawVertex* l, const DrawVertex* r) { return l->pos.y < r->pos.y; });
  const Vec2 p0 = p[0]->pos, p1 = p[1]->pos, p2 = p[2]->pos;
  // Corners far off the picture (or not numbers) would overflow the row and column counts.
  for (Vec2 q : {p0, p1, p2})
    if (!(std::fabs(q.x) < kFarOff && std::fabs(q.y) < kFarOff)) return;
  const float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  if (!(std::fabs(det) > 1e-7f)) return;  // no area (or not a number)
  auto [y0, y1] = rowsBetween(p0.y, p2.y, v.height);
  ++gTris;
  if (y0 >= y1) return;
  const Edge longEdge = edgeOf(p0, p2), upper = edgeOf(p0, p1), lower = edgeOf(p1, p2);
  const bool uniform = a.color == b.color && b.color == c.color;

  // Colours as planes over the screen, in 16.16 fixed point: value = c0 + dx * x + dy * y.
  std::int64_t gradX[4] = {}, gradY[4] = {};
  double base[4] = {};
  if (!uniform) {
    const Rgba8 k[3] = {p[0]->color, p[1]->color, p[2]->color};
    auto channel = [](Rgba8 col, int i) { return static_cast<float>(i == 0 ? col.r : i == 1 ? col.g : i == 2 ? col.b : col.a); };
    for (int i = 0; i < 4; ++i) {
      const float c0 = channel(k[0], i), c1 = channel(k[1], i), c2 = channel(k[2], i);
      // A change of more than a whole channel per pixel only happens on slivers: capped.
      const float dx = std::clamp(((c1 - c0) * (p2.y - p0.y) - (c2 - c0) * (p1.y - p0.y)) / det, -255.0f, 255.0f);
      const float dy = std::clamp(((c2 - c0) * (p1.x - p0.x) - (c1 - c0) * (p2.x - p0.x)) / det, -255.0f, 255.0f);
      gradX[i] = static_cast<std::int64_t>(dx * 65536.0f);
      gradY[i] = static_cast<std::int64_t>(dy * 65536.0f);
      base[i] = static_cast<double>(c0) - static_cast<double>(dx) * p0.x - static_cast<double>(dy) * p0.y;
    }
  }
  for (int y = y0; y < y1; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    const float xa = crossingAt(longEdge, yc), xb = crossingAt(yc < p1.y ? upper : lower, yc);
    auto [x0, x1] = columnsBetween(std::min(xa, xb), std::max(xa, xb), v.width);
    ++gRows;
    if (x0 >= x1) continue;
    gPix += x1-x0; if(!uniform) gGour += x1-x0;
    std::uint32_t* row = v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride;
    if (uniform) {
      spanUniform(row, x0, x1, a.color);
      continue;
    }
    const double xc = static_cast<double>(x0) + 0.5;
    std::int64_t acc[4];
    for (int i = 0; i < 4; ++i) {
      const double value = base[i] + (static_cast<double>(gradX[i]) * xc + static_cast<double>(gradY[i]) * yc) / 65536.0;
      acc[i] = static_cast<std::int64_t>(std::clamp(value, -1e6, 1e6) * 65536.0);
    }
    for (int x = x0; x < x1; ++x) {
      auto at = [&](int i) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(acc[i] >> 16, 0, 255)); };
      row[x] = blend(row[x], at(0), at(1), at(2), at(3));
      for (int i = 0; i < 4; ++i) acc[i] += gradX[i];
    }
  }
}

}  // namespace

void clearPixels(PixelView v, Rgba8 color) {
  const std::uint32_t c = packArgb({color.r, color.g, color.b, 255});
  for (int y = 0; y < v.height; ++y) std::fill_n(v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride, v.width, c);
}

void fillRectPixels(PixelView v, shapes::Rect r, Rgba8 color) {
  auto [y0, y1] = rowsBetween(r.y, r.y + r.h, v.height);
  auto [x0, x1] = columnsBetween(r.x, r.x + r.w, v.width);
  for (int y = y0; y < y1; ++y) spanUniform(v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride, x0, x1, color);
}

void rasterize(PixelView v, const Batch& batch) {
  if (getenv("RSTAT") && batch.triangleCount()>0) fprintf(stderr, "tris %lld rows %lld pix %lld gour %lld\n", gTris, gRows, gPix, gGour);
  if (!v.pixels) return;
  const auto& vs = batch.vertices();
  const auto& is = batch.indices();
  const int n = static_cast<int>(vs.size());
  for (std::size_t i = 0; i + 2 < is.size(); i += 3) {
    const int a = is[i], b = is[i + 1], c = is[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    triangle(v, vs[static_cast<std::size_t>(a)], vs[static_cast<std::size_t>(b)], vs[static_cast<std::size_t>(c)]);
  }
}

}  // namespace pf
