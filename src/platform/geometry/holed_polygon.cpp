#include "platform/geometry/holed_polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pf {

namespace {

// Corners closer than this are one corner (world units).
constexpr float kWeld = 1e-6f;
// Corner x positions closer than this are put on one vertical line, so that no sliver of wood
// thinner than this comes out of the cutting.
constexpr float kSnap = 1e-5f;
// A hole's cut keeps at least this much wood between it and the outline or another hole.
constexpr float kClearance = 1e-4f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length(Vec2 a) { return std::sqrt(dot(a, a)); }

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = dot(ab, ab);
  float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return length(p - (a + ab * t));
}

/// Circle through the corners of a hole's cut: its edges touch the hole's circle.
float cutRadius(const HoleCircle& h, int segments) {
  return h.radius / std::cos(std::numbers::pi_v<float> / static_cast<float>(segments));
}

int clampSegments(int segments) { return std::clamp(segments, 3, 256); }

/// Whether the corner b between a and c lies on the straight line from a to c.
bool straight(Vec2 a, Vec2 b, Vec2 c) {
  Vec2 u = b - a, v = c - b;
  return std::fabs(cross(u, v)) <= 1e-6f * length(u) * length(v) && dot(u, v) > 0;
}

/// Drops repeated corners and corners on a straight line; fewer than 3 left means no polygon.
std::vector<Vec2> tidy(std::vector<Vec2> p) {
  std::vector<Vec2> out;
  for (Vec2 v : p)
    if (out.empty() || length(v - out.back()) > kWeld) out.push_back(v);
  while (out.size() > 1 && length(out.front() - out.back()) <= kWeld) out.pop_back();
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
      std::size_t n = out.size();
      if (straight(out[(i + n - 1) % n], out[i], out[(i + 1) % n])) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  if (out.size() < 3) out.clear();
  return out;
}

struct Edge {
  Vec2 a, b;  // a.x < b.x
  float yAt(float x) const {
    if (x == a.x) return a.y;
    if (x == b.x) return b.y;
    return a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
  }
};

/// Cuts the region (even-odd over every ring) into trapezoids between vertical lines through
/// every corner: no corner lies strictly inside a strip, so within a strip the edges crossing it
/// are ordered bottom to top and every other gap between them is wood.
std::vector<std::vector<Vec2>> trapezoids(std::vector<std::vector<Vec2>> rings) {
  std::vector<float> xs;
  for (auto& r : rings)
    for (Vec2 v : r) xs.push_back(v.x);
  std::sort(xs.begin(), xs.end());
  std::vector<float> lines;
  for (float x : xs)
    if (lines.empty() || x - lines.back() > kSnap) lines.push_back(x);
  for (auto& r : rings)
    for (Vec2& v : r) v.x = *(std::upper_bound(lines.begin(), lines.end(), v.x) - 1);

  std::vector<Edge> edges;
  for (auto& r : rings)
    for (std::size_t i = 0; i < r.size(); ++i) {
      Vec2 a = r[i], b = r[(i + 1) % r.size()];
      if (a.x == b.x) continue;  // vertical edges bound strips, they cross none
      if (a.x > b.x) std::swap(a, b);
      edges.push_back({a, b});
    }

  std::vector<std::vector<Vec2>> out;
  struct Crossing {
    float ya, yb;
  };
  std::vector<Crossing> crossings;
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    float xa = lines[k], xb = lines[k + 1];
    crossings.clear();
    for (const Edge& e : edges)
      if (e.a.x <= xa && e.b.x >= xb) crossings.push_back({e.yAt(xa), e.yAt(xb)});
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.ya + l.yb < r.ya + r.yb; });
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const Crossing& lo = crossings[i];
      const Crossing& hi = crossings[i + 1];
      std::vector<Vec2> q{{xa, lo.ya}, {xb, lo.yb}};
      if (hi.yb > lo.yb) q.push_back({xb, hi.yb});
      if (hi.ya > lo.ya) q.push_back({xa, hi.ya});
      if (q.size() >= 3 && polygonArea(q) > 0) out.push_back(std::move(q));
    }
  }
  return out;
}

/// The union of two counter-clockwise parts that share an edge exactly, when it is convex and
/// small enough to be one part.
bool merged(const std::vector<Vec2>& a, const std::vector<Vec2>& b, std::vector<Vec2>& out) {
  const std::size_t n = a.size(), m = b.size();
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a0 = a[i], a1 = a[(i + 1) % n];
    for (std::size_t j = 0; j < m; ++j) {
      if (!(b[j] == a1 && b[(j + 1) % m] == a0)) continue;
      std::vector<Vec2> u;
      for (std::size_t k = 0; k < n; ++k) u.push_back(a[(i + 1 + k) % n]);      // a1 ... a0
      for (std::size_t k = 2; k < m; ++k) u.push_back(b[(j + k) % m]);          // after a0 in b
      u = tidy(std::move(u));
      if (u.size() >= 3 && u.size() <= static_cast<std::size_t>(kMaxPartCorners) && isConvexCcw(u)) {
        out = std::move(u);
        return true;
      }
      return false;
    }
  }
  return false;
}

struct Box {
  float x0, y0, x1, y1;
  bool touches(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

Box boxOf(const std::vector<Vec2>& p) {
  Box b{p[0].x, p[0].y, p[0].x, p[0].y};
  for (Vec2 v : p) {
    b.x0 = std::min(b.x0, v.x);
    b.y0 = std::min(b.y0, v.y);
    b.x1 = std::max(b.x1, v.x);
    b.y1 = std::max(b.y1, v.y);
  }
  return b;
}

/// Greedily joins neighbouring parts while the union stays convex.
void mergeParts(std::vector<std::vector<Vec2>>& parts) {
  bool any = true;
  while (any) {
    any = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      for (std::size_t j = i + 1; j < parts.size();) {
        std::vector<Vec2> u;
        if (boxOf(parts[i]).touches(boxOf(parts[j])) && merged(parts[i], parts[j], u)) {
          parts[i] = std::move(u);
          parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
          any = true;
        } else {
          ++j;
        }
      }
    }
  }
}

}  // namespace

std::vector<Vec2> toVec2(std::span<const Vec3> points) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (const Vec3& p : points) out.push_back({p.x, p.y});
  return out;
}

float polygonArea(std::span<const Vec2> polygon) {
  float twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) twice += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
  return twice * 0.5f;
}

bool isConvexCcw(std::span<const Vec2> polygon) {
  const std::size_t n = polygon.size();
  if (n < 3) return false;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a = polygon[i], b = polygon[(i + 1) % n], c = polygon[(i + 2) % n];
    Vec2 u = b - a, v = c - b;
    if (cross(u, v) < -1e-6f * length(u) * length(v)) return false;
  }
  return polygonArea(polygon) > 0;
}

bool pointInPolygon(Vec2 p, std::span<const Vec2> polygon) {
  bool inside = false;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    Vec2 a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

std::vector<Vec2> holeOutline(const HoleCircle& hole, int segments) {
  segments = clampSegments(segments);
  const float r = cutRadius(hole, segments);
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
  std::vector<Vec2> out;
  out.reserve(static_cast<std::size_t>(segments));
  // Corners half a step off the axes: edges, not corners, face straight up, down and sideways.
  for (int k = 0; k < segments; ++k) {
    float a = (static_cast<float>(k) + 0.5f) * step;
    out.push_back({hole.center.x + r * std::cos(a), hole.center.y + r * std::sin(a)});
  }
  return out;
}

std::vector<HoleCircle> usableHoles(std::span<const Vec2> outline, std::span<const HoleCircle> holes,
                                    int segmentsPerHole) {
  segmentsPerHole = clampSegments(segmentsPerHole);
  std::vector<HoleCircle> kept;
  if (outline.size() < 3) return kept;
  for (const HoleCircle& h : holes) {
    if (!(h.radius > 0)) continue;
    const Vec2 c{h.center.x, h.center.y};
    const float r = cutRadius(h, segmentsPerHole);
    if (!pointInPolygon(c, outline)) continue;
    bool clear = true;
    for (std::size_t i = 0; i < outline.size() && clear; ++i)
      clear = distanceToSegment(c, outline[i], outline[(i + 1) % outline.size()]) > r + kClearance;
    for (const HoleCircle& k : kept) {
      if (!clear) break;
      clear = length(c - Vec2{k.center.x, k.center.y}) > r + cutRadius(k, segmentsPerHole) + kClearance;
    }
    if (clear) kept.push_back(h);
  }
  return kept;
}

std::vector<std::vector<Vec2>> convexPartsOf(std::span<const Vec2> outline, std::span<const HoleCircle> holes,
                                             int segmentsPerHole) {
  std::vector<Vec2> ring = tidy({outline.begin(), outline.end()});
  if (ring.empty() || std::fabs(polygonArea(ring)) <= 0) return {};
  std::vector<std::vector<Vec2>> rings{ring};
  for (const HoleCircle& h : usableHoles(ring, holes, segmentsPerHole)) rings.push_back(holeOutline(h, segmentsPerHole));
  std::vector<std::vector<Vec2>> parts = trapezoids(std::move(rings));
  mergeParts(parts);
  return parts;
}

std::vector<std::vector<Vec2>> convexPartsOf(std::span<const Vec3> outline, std::span<const HoleCircle> holes,
                                             int segmentsPerHole) {
  std::vector<Vec2> flat = toVec2(outline);
  return convexPartsOf(std::span<const Vec2>(flat), holes, segmentsPerHole);
}

bool pointOnWood(Vec2 p, std::span<const Vec2> outline, std::span<const HoleCircle> usable) {
  if (outline.size() < 3 || !pointInPolygon(p, outline)) return false;
  for (const HoleCircle& h : usable)
    if (length(p - Vec2{h.center.x, h.center.y}) < h.radius) return false;
  return true;
}

bool pointInHoledPolygon(Vec2 p, std::span<const Vec2> outline, std::span<const HoleCircle> holes,
                         int segmentsPerHole) {
  if (outline.size() < 3 || !pointInPolygon(p, outline)) return false;
  // Only a hole the point lies in can make a difference; which holes are usable is worked out
  // only then (most points are nowhere near one).
  bool inAny = false;
  for (const HoleCircle& h : holes) inAny = inAny || length(p - Vec2{h.center.x, h.center.y}) < h.radius;
  if (!inAny) return true;
  return pointOnWood(p, outline, usableHoles(outline, holes, segmentsPerHole));
}

bool pointInHoledPolygon(Vec2 p, std::span<const Vec3> outline, std::span<const HoleCircle> holes,
                         int segmentsPerHole) {
  std::vector<Vec2> flat = toVec2(outline);
  return pointInHoledPolygon(p, std::span<const Vec2>(flat), holes, segmentsPerHole);
}

}  // namespace pf
