#include "platform/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pf::shapes {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sharper corners than this are not mitred further (the miter would shoot far out).
constexpr float kMaxMiter = 3;

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vec2 normalized(Vec2 v) {
  float l = length(v);
  return l > 1e-6f ? v * (1 / l) : Vec2{};
}
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Rgba8 scaledAlpha(Rgba8 c, float k) {
  return {c.r, c.g, c.b, static_cast<std::uint8_t>(std::clamp(static_cast<float>(c.a) * k, 0.0f, 255.0f))};
}

float signedArea(std::span<const Vec2> p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 q = p[i], r = p[(i + 1) % p.size()];
    a += q.x * r.y - r.x * q.y;
  }
  return a / 2;
}

// Working space of the shape builders, kept from one shape to the next (thousands a frame).
struct Scratch {
  std::vector<Vec2> points, miters, normals, core, circle;
  // Cosine and sine of each corner's angle of a circle starting at angle 0, by corner count.
  std::vector<std::vector<Vec2>> turns;
};
Scratch& scratch() {
  thread_local Scratch s;
  return s;
}

// The points without runs of (nearly) equal neighbours, which have no edge direction, into `out`.
void distinct(std::span<const Vec2> points, bool closed, std::vector<Vec2>& out) {
  out.clear();
  for (Vec2 p : points)
    if (out.empty() || length(p - out.back()) > 1e-3f) out.push_back(p);
  while (closed && out.size() > 1 && length(out.front() - out.back()) <= 1e-3f) out.pop_back();
}

// Unit normal of the edge a->b on the side `side` (+1 or -1).
Vec2 edgeNormal(Vec2 a, Vec2 b, float side) {
  Vec2 d = normalized(b - a);
  return Vec2{d.y, -d.x} * side;
}

// The offset direction at a corner between two edge normals, long enough that both edges move
// by one unit.
Vec2 miter(Vec2 n1, Vec2 n2) {
  Vec2 m = normalized(n1 + n2);
  if (m == Vec2{}) return n1;
  float c = dot(m, n1);
  return m * (1 / std::max(c, 1 / kMaxMiter));
}

// Per-corner offset directions of a polyline (outward for a closed polygon of winding `side`)
// into `out`, and the unit normal of each edge on that side into `normals`.
void miters(const std::vector<Vec2>& p, bool closed, float side, std::vector<Vec2>& out, std::vector<Vec2>& normals) {
  const std::size_t n = p.size();
  out.resize(n);
  normals.resize(closed ? n : n - 1);
  for (std::size_t i = 0; i < normals.size(); ++i) normals[i] = edgeNormal(p[i], p[(i + 1) % n], side);
  for (std::size_t i = 0; i < n; ++i) {
    const bool first = i == 0, last = i + 1 == n;
    if (!closed && first) {
      out[i] = normals[0];
    } else if (!closed && last) {
      out[i] = normals[n - 2];
    } else {
      out[i] = miter(normals[(i + n - 1) % n], normals[i]);
    }
  }
}

// Triangles covering a convex polygon whose corners are batch vertices first..first+n-1, cut in
// horizontal order (top corner to bottom corner down both sides), so that each triangle spans few
// rows: a fan from one corner would make every triangle cross most rows of the shape.
void zipper(Batch& batch, const std::vector<Vec2>& p, int first) {
  const int n = static_cast<int>(p.size());
  int top = 0, bottom = 0;
  for (int i = 1; i < n; ++i) {
    if (p[i].y < p[top].y) top = i;
    if (p[i].y > p[bottom].y) bottom = i;
  }
  // One side walks forwards from the top to the bottom, the other backwards.
  int a = top, b = top;
  auto next = [n](int i) { return (i + 1) % n; };
  auto prev = [n](int i) { return (i + n - 1) % n; };
  while (a != bottom || b != bottom) {
    const bool stepA = b == bottom || (a != bottom && p[next(a)].y <= p[prev(b)].y);
    if (stepA) {
      const int na = next(a);
      if (a != b && na != b) batch.triangle(first + a, first + b, first + na);
      a = na;
    } else {
      const int nb = prev(b);
      if (a != b && nb != a) batch.triangle(first + a, first + b, first + nb);
      b = nb;
    }
    if (a == b) break;
  }
}

void convexFill(Batch& batch, std::span<const Vec2> polygon, std::span<const Rgba8> colors, bool perCorner,
                float feather) {
  Scratch& work = scratch();
  std::vector<Vec2>& p = work.points;
  distinct(polygon, true, p);
  const std::size_t n = p.size();
  if (n < 3) return;
  auto colorAt = [&](std::size_t i) { return perCorner ? colors[i] : colors[0]; };
  if (perCorner && p.size() != polygon.size()) perCorner = false;  // corners merged: one colour
  const float area = signedArea(p);
  if (std::fabs(area) < 1e-4f) return;
  if (feather <= 0) {
    const int first = static_cast<int>(batch.vertices().size());
    for (std::size_t i = 0; i < n; ++i) batch.vertex(p[i], colorAt(i));
    zipper(batch, p, first);
    return;
  }
  std::vector<Vec2>& m = work.miters;
  std::vector<Vec2>& normals = work.normals;
  miters(p, true, area > 0 ? 1.0f : -1.0f, m, normals);
  const float h = feather / 2;
  const int inner = static_cast<int>(batch.vertices().size());
  std::vector<Vec2>& core = work.core;
  core.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    core[i] = p[i] - m[i] * h;
    batch.vertex(core[i], colorAt(i));
  }
  zipper(batch, core, inner);
  // Each edge fades out across a band from the core's edge to as far outside the outline.
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    EdgeQuad q;
    q.corners[0] = core[i];
    q.corners[1] = core[j];
    q.corners[2] = p[j] + m[j] * h;
    q.corners[3] = p[i] + m[i] * h;
    q.origin = p[i];
    q.normal = normals[i];
    q.low = -1e9f;
    q.high = 0;
    q.feather = feather;
    const Rgba8 ci = colorAt(i), cj = colorAt(j);
    q.color = {static_cast<std::uint8_t>((ci.r + cj.r + 1) / 2), static_cast<std::uint8_t>((ci.g + cj.g + 1) / 2),
               static_cast<std::uint8_t>((ci.b + cj.b + 1) / 2), static_cast<std::uint8_t>((ci.a + cj.a + 1) / 2)};
    batch.edgeQuad(q);
  }
}

}  // namespace

int segmentsFor(float radius) { return std::clamp(static_cast<int>(std::sqrt(std::max(radius, 0.0f)) * 3.6f), 8, 96); }

namespace {

// The corners of a circle into `out`; those of a circle starting at angle 0 from angles worked
// out once per corner count.
void circleInto(Vec2 center, float radius, int segments, float startRadians, std::vector<Vec2>& out) {
  segments = std::max(segments, 3);
  out.clear();
  auto angle = [&](float start, int i) { return start + 2 * kPi * static_cast<float>(i) / static_cast<float>(segments); };
  constexpr int kTabled = 256;
  if (startRadians == 0 && segments <= kTabled) {
    std::vector<std::vector<Vec2>>& turns = scratch().turns;
    if (turns.size() <= static_cast<std::size_t>(segments)) turns.resize(static_cast<std::size_t>(segments) + 1);
    std::vector<Vec2>& t = turns[static_cast<std::size_t>(segments)];
    if (t.empty())
      for (int i = 0; i < segments; ++i) {
        const float a = angle(0, i);
        t.push_back({std::cos(a), std::sin(a)});
      }
    for (const Vec2 cs : t) out.push_back({center.x + cs.x * radius, center.y + cs.y * radius});
    return;
  }
  for (int i = 0; i < segments; ++i) {
    const float a = angle(startRadians, i);
    out.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
  }
}

}  // namespace

std::vector<Vec2> circlePoints(Vec2 center, float radius, int segments, float startRadians) {
  std::vector<Vec2> out;
  out.reserve(static_cast<std::size_t>(std::max(segments, 3)));
  circleInto(center, radius, segments, startRadians, out);
  return out;
}

std::vector<Vec2> roundedRectPoints(Rect r, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  std::vector<Vec2> out;
  if (radius < 0.5f) return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  const int perCorner = std::max(2, segmentsFor(radius) / 4);
  const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                           {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius}};
  // Corners clockwise on the screen from the top-right, each a quarter turn.
  for (int c = 0; c < 4; ++c) {
    const float start = -kPi / 2 + static_cast<float>(c) * kPi / 2;
    for (int i = 0; i <= perCorner; ++i) {
      const float a = start + kPi / 2 * static_cast<float>(i) / static_cast<float>(perCorner);
      out.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
    }
  }
  return out;
}

void fillConvex(Batch& batch, std::span<const Vec2> polygon, Rgba8 color, float feather) {
  const Rgba8 one[1] = {color};
  convexFill(batch, polygon, one, false, feather);
}

void fillConvexShaded(Batch& batch, std::span<const Vec2> polygon, std::span<const Rgba8> colors, float feather) {
  if (colors.empty()) return;
  convexFill(batch, polygon, colors, colors.size() == polygon.size(), feather);
}

void fillFan(Batch& batch, Vec2 center, std::span<const Vec2> rim, Rgba8 centerColor, Rgba8 rimColor) {
  if (rim.size() < 3) return;
  const int c = batch.vertex(center, centerColor);
  const int first = static_cast<int>(batch.vertices().size());
  for (Vec2 p : rim) batch.vertex(p, rimColor);
  const int n = static_cast<int>(rim.size());
  for (int i = 0; i < n; ++i) batch.triangle(c, first + i, first + (i + 1) % n);
}

void fillCircle(Batch& batch, Vec2 center, float radius, Rgba8 color, float feather) {
  if (radius <= 0) return;
  std::vector<Vec2>& rim = scratch().circle;
  circleInto(center, radius, segmentsFor(radius), 0, rim);
  fillConvex(batch, rim, color, feather);
}

void fillRoundedRect(Batch& batch, Rect r, float radius, Rgba8 color, float feather) {
  if (r.w <= 0 || r.h <= 0) return;
  fillConvex(batch, roundedRectPoints(r, radius), color, feather);
}

void fillRoundedRectGradient(Batch& batch, Rect r, float radius, Rgba8 top, Rgba8 bottom, float feather) {
  if (r.w <= 0 || r.h <= 0) return;
  std::vector<Vec2> p = roundedRectPoints(r, radius);
  std::vector<Rgba8> colors;
  colors.reserve(p.size());
  for (Vec2 q : p) {
    const float t = std::clamp((q.y - r.y) / r.h, 0.0f, 1.0f);
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t + 0.5f);
    };
    colors.push_back({mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)});
  }
  fillConvexShaded(batch, p, colors, feather);
}

void strokePolyline(Batch& batch, std::span<const Vec2> points, bool closed, float width, Rgba8 color,
                    float feather) {
  Scratch& work = scratch();
  std::vector<Vec2>& p = work.points;
  distinct(points, closed, p);
  const std::size_t n = p.size();
  if (n < 2 || width <= 0) return;
  if (closed && n < 3) closed = false;
  feather = std::max(feather, 0.0f);
  // Too thin for a solid core: the line stays one feather wide and fades instead.
  if (width < feather) {
    color = scaledAlpha(color, width / feather);
    width = feather;
  }
  std::vector<Vec2>& m = work.miters;
  std::vector<Vec2>& normals = work.normals;
  miters(p, closed, 1, m, normals);
  const float reach = (width + feather) / 2;
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t s = 0; s < segments; ++s) {
    const std::size_t i = s, j = (s + 1) % n;
    EdgeQuad q;
    q.corners[0] = p[i] + m[i] * reach;
    q.corners[1] = p[j] + m[j] * reach;
    q.corners[2] = p[j] - m[j] * reach;
    q.corners[3] = p[i] - m[i] * reach;
    q.origin = p[i];
    q.normal = normals[s];
    q.low = -width / 2;
    q.high = width / 2;
    q.feather = feather;
    q.color = color;
    batch.edgeQuad(q);
  }
}

void strokeCircle(Batch& batch, Vec2 center, float radius, float width, Rgba8 color, float feather) {
  if (radius <= 0) return;
  strokePolyline(batch, circlePoints(center, radius, segmentsFor(radius + width / 2)), true, width, color, feather);
}

void strokeArc(Batch& batch, Vec2 center, float radius, float fromRadians, float toRadians, float width, Rgba8 color,
               float feather) {
  if (radius <= 0) return;
  const float sweep = toRadians - fromRadians;
  const int steps = std::max(2, static_cast<int>(static_cast<float>(segmentsFor(radius)) * std::fabs(sweep) / (2 * kPi)) + 1);
  std::vector<Vec2> p;
  p.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const float a = fromRadians + sweep * static_cast<float>(i) / static_cast<float>(steps);
    p.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
  }
  strokePolyline(batch, p, false, width, color, feather);
}

void strokeLine(Batch& batch, Vec2 a, Vec2 b, float width, Rgba8 color, float feather) {
  const Vec2 line[2] = {a, b};
  strokePolyline(batch, line, false, width, color, feather);
  if (width > 2.5f) {
    fillCircle(batch, a, width / 2, color, feather);
    fillCircle(batch, b, width / 2, color, feather);
  }
}

}  // namespace pf::shapes
