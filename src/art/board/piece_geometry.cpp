/*
 * Turns a piece's outline and holes into everything its drawing needs, and keeps the result per id
 * until the data changes. A build drops repeated corners, cuts the wood into convex parts, rounds
 * out the holes and then lays grain along the outline's long axis, clipped to each part. The
 * grain's randomness is seeded from the outline itself, so a rebuild of the same shape looks the
 * same. The cache counts sweeps as its clock and drops entries that have gone unused for too long.
 */
#include "art/board/piece_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/geometry/holed_polygon.h"

namespace boltfall::art {
namespace {

// Grain, in local units (world units before the piece's scale).
constexpr float kGrainSpacing = 0.1f;
// Strokes follow the wave in straight steps of this length; a smaller step bends more smoothly but
// gives more strokes to clip and draw.
constexpr float kGrainStep = 0.3f;
constexpr float kGrainWobble = 0.018f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// A small, fixed sequence of pseudo-random numbers in 0..1, so that every piece of the same
// shape gets the same grain in every run.
struct Noise {
  // Must not start at zero: shifts and xors would keep it zero for good. seedOf() sees to that.
  std::uint32_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The low 24 bits fit a float exactly, so the result covers 0 to 1 with both ends included.
    return static_cast<float>(state & 0xffffff) / static_cast<float>(0xffffff);
  }
};

std::uint32_t seedOf(std::span<const Vec2> outline) {
  std::uint32_t h = 2166136261u;
  for (Vec2 p : outline)
    for (float f : {p.x, p.y}) {
      // Rounding to thousandths ignores tiny differences between outlines. Going through a signed
      // integer lets negative coordinates wrap predictably: -0.25 becomes -250, then 2^32 - 250.
      h ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(f * 1000)));
      h *= 16777619u;
    }
  return h ? h : 1u;
}

// The part of segment a-b inside a convex counter-clockwise polygon (Cyrus-Beck); false if none.
bool clipToConvex(Vec2& a, Vec2& b, std::span<const Vec2> poly) {
  // t0 and t1 bound the part still inside, as fractions of a-b. For a = (-1, 0.5), b = (3, 0.5)
  // and the unit square, the left edge raises t0 to 0.25 and the right edge lowers t1 to 0.5,
  // leaving (0, 0.5) to (1, 0.5).
  float t0 = 0, t1 = 1;
  const Vec2 d = b - a;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vec2 p = poly[i], e = poly[(i + 1) % poly.size()] - p;
    // Inside means left of the edge: cross(e, x - p) >= 0.
    const float num = cross(e, a - p), den = cross(e, d);
    // A segment parallel to the edge never crosses it, so its side decides: outside rejects it,
    // inside leaves the bounds alone.
    if (std::fabs(den) < 1e-9f) {
      if (num < 0) return false;
      continue;
    }
    const float t = -num / den;
    if (den > 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 >= t1) return false;
  }
  // Both ends are worked out before either is stored, since the end is also measured from the old
  // a.
  const Vec2 start = a + d * t0, end = a + d * t1;
  a = start;
  b = end;
  return true;
}

// The direction the wood runs along: the long axis of the outline's corners.
Vec2 grainAxis(std::span<const Vec2> outline) {
  Vec2 mean;
  for (Vec2 p : outline) mean = mean + p;
  mean = mean * (1.0f / static_cast<float>(outline.size()));
  float sxx = 0, syy = 0, sxy = 0;
  for (Vec2 p : outline) {
    const Vec2 q = p - mean;
    sxx += q.x * q.x;
    syy += q.y * q.y;
    sxy += q.x * q.y;
  }
  // Half the angle of the corners' spread gives its main axis. A centred 4 by 2 rectangle has sxx
  // 16 and syy 4, so the angle is 0; standing upright, atan2(0, -12) is 180 degrees and the axis
  // is at 90.
  const float angle = 0.5f * std::atan2(2 * sxy, sxx - syy);
  return {std::cos(angle), std::sin(angle)};
}

std::vector<GrainStroke> grainFor(std::span<const Vec2> outline, const std::vector<std::vector<Vec2>>& parts) {
  std::vector<GrainStroke> out;
  if (outline.size() < 3 || parts.empty()) return out;
  const Vec2 u = grainAxis(outline), v{-u.y, u.x};
  float u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
  for (Vec2 p : outline) {
    u0 = std::min(u0, dot(p, u));
    u1 = std::max(u1, dot(p, u));
    v0 = std::min(v0, dot(p, v));
    v1 = std::max(v1, dot(p, v));
  }
  Noise noise{seedOf(outline)};
  // An extent of 0.55 gives 5 lines with a gap of 0.11; a very thin piece still gets one.
  const int lines = std::max(1, static_cast<int>((v1 - v0) / kGrainSpacing));
  const float gap = (v1 - v0) / static_cast<float>(lines);
  for (int l = 0; l < lines; ++l) {
    // Lines run unevenly spaced, each with its own waviness and shade, some broken off short.
    const float base = v0 + gap * (static_cast<float>(l) + 0.2f + 0.6f * noise.next());
    // The order of the calls to next() is part of the look: one more or one fewer changes every
    // line after it.
    const float phase = noise.next() * 6.28f, freq = 2.5f + noise.next() * 3.5f;
    const float amp = kGrainWobble * (0.4f + noise.next());
    const float weight = 0.35f + 0.65f * noise.next();
    const float skipFrom = u0 + (u1 - u0) * noise.next(), skipLen = noise.next() < 0.35f ? 0.25f : 0.0f;
    auto at = [&](float s) { return u * s + v * (base + amp * std::sin(s * freq + phase)); };
    for (float s = u0; s < u1; s += kGrainStep) {
      const float e = std::min(s + kGrainStep, u1);
      // A break drops the whole step that starts inside it. Steps are 0.3 apart and a break is
      // 0.25 long, so a line loses one step at most.
      if (s >= skipFrom && s < skipFrom + skipLen) continue;
      for (const auto& part : parts) {
        // Made afresh for each part because clipping overwrites them; a step that crosses a seam
        // gives one stroke per part. Strokes of 0.001 or shorter are dropped.
        Vec2 a = at(s), b = at(e);
        if (clipToConvex(a, b, part) && dot(b - a, b - a) > 1e-6f) out.push_back({a, b, weight});
      }
    }
  }
  return out;
}

}  // namespace

PieceGeometry buildPieceGeometry(std::span<const Vec3> points, std::span<const HoleCircle> holes) {
  PieceGeometry g;
  const std::vector<Vec2> outline = toVec2(points);
  for (Vec2 p : outline)
    if (g.outline.empty() || std::fabs(p.x - g.outline.back().x) + std::fabs(p.y - g.outline.back().y) > 1e-6f)
      g.outline.push_back(p);
  g.parts = convexPartsOf(std::span<const Vec2>(outline), holes, kGrainHoleSegments);
  if (g.parts.empty()) return g;
  // Takes the same segment count as the cut above, so both judge the holes by the same corners.
  g.usableHoles = usableHoles(outline, holes, kGrainHoleSegments);
  for (const HoleCircle& h : g.usableHoles) {
    std::vector<Vec2> ring;
    ring.reserve(kDrawnHoleCorners);
    for (int i = 0; i < kDrawnHoleCorners; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kDrawnHoleCorners;
      ring.push_back({h.center.x + std::cos(a) * h.radius, h.center.y + std::sin(a) * h.radius});
    }
    g.holes.push_back(std::move(ring));
  }
  g.grain = grainFor(g.outline, g.parts);
  return g;
}

const PieceGeometry& PieceGeometryCache::get(std::uint64_t id, std::span<const Vec3> points,
                                             std::span<const HoleCircle> holes) {
  auto [it, fresh] = entries_.try_emplace(id);
  Entry& e = it->second;
  auto sameHoles = [&] {
    return std::equal(e.holes.begin(), e.holes.end(), holes.begin(), holes.end(),
                      [](const HoleCircle& a, const HoleCircle& b) { return a.center == b.center && a.radius == b.radius; });
  };
  // The id alone is not enough: a renderer can change its points or holes, so both are compared in
  // full on every call.
  if (fresh || !std::equal(e.points.begin(), e.points.end(), points.begin(), points.end()) || !sameHoles()) {
    e.points.assign(points.begin(), points.end());
    e.holes.assign(holes.begin(), holes.end());
    e.geometry = buildPieceGeometry(points, holes);
    e.geometry.version = static_cast<std::uint64_t>(++builds_);
  }
  // The reference stays valid while other pieces are added, but not once a sweep drops this entry.
  e.lastUsed = sweeps_;
  return e.geometry;
}

void PieceGeometryCache::sweep(int frames) {
  ++sweeps_;
  // With 120 frames, an entry last used at count 10 survives count 130 and goes at 131.
  std::erase_if(entries_, [&](const auto& kv) { return sweeps_ - kv.second.lastUsed > static_cast<std::uint64_t>(frames); });
}

}  // namespace boltfall::art
