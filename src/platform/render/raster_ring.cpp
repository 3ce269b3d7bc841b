// Rings and discs, their edges smoothed by coverage worked out from the distance to the centre.
#include "platform/render/raster.h"
#include "platform/render/raster_common.h"

namespace pf {

using namespace raster;

void fillRingPixels(PixelView v, Vec2 c, float outer, float inner, Rgba8 color, float softness, Disc skip) {
  c = c - Vec2{static_cast<float>(v.x), static_cast<float>(v.y)};
  skip.center = skip.center - Vec2{static_cast<float>(v.x), static_cast<float>(v.y)};
  if (!v.pixels || color.a == 0 || !(outer > 0) || !(outer < kFarOff) || !near(c)) return;
  const float s = softness > 0.5f ? std::min(softness, kFarOff) : 0.5f, half = s / 2;  // not-a-number: crisp
  inner = std::clamp(inner, 0.0f, outer);
  const float reach = outer + half, reach2 = reach * reach;
  // Radii where the coverage changes: solid from fullIn out to fullOut, nothing inside hole.
  const float fullOut = std::max(0.0f, outer - half), fullIn = inner > 0 ? inner + half : 0.0f;
  const float hole = inner > 0 ? std::max(0.0f, inner - half) : 0.0f;
  const float core2 = fullOut * fullOut, full2 = fullIn * fullIn, hole2 = hole * hole;
  const float inv = 1 / s;
  const float outer2 = outer * outer, halfInvOuter = 0.5f / outer;
  const float inner2 = inner * inner, halfInvInner = inner > 0 ? 0.5f / inner : 0.0f;
  const bool skipping = skip.radius > 0 && near(skip.center) && skip.radius < kFarOff;
#if defined(__SSE2__)
  const __m128 lanes = _mm_set_ps(3, 2, 1, 0), vinv = _mm_set1_ps(inv);
  const __m128 halfOne = _mm_set1_ps(0.5f), vouter = _mm_set1_ps(outer), vouter2 = _mm_set1_ps(outer2);
  const __m128 vho = _mm_set1_ps(halfInvOuter), vinner = _mm_set1_ps(inner), vinner2 = _mm_set1_ps(inner2);
  const __m128 vhi = _mm_set1_ps(halfInvInner);
#endif
  auto [y0, y1] = rowsBetween(c.y - reach, c.y + reach, v.height);
  for (int y = y0; y < y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - c.y, dy2 = dy * dy;
    if (dy2 >= reach2) continue;
    const float w = std::sqrt(reach2 - dy2);
    auto [x0, x1] = columnsBetween(c.x - w, c.x + w, v.width);
    if (x0 >= x1) continue;
    std::uint32_t* row = rowOf(v, y);
    // The columns this row leaves alone, [k0, k1).
    int k0 = x1, k1 = x1;
    if (skipping) {
      const float sy = static_cast<float>(y) + 0.5f - skip.center.y;
      if (sy * sy < skip.radius * skip.radius) {
        const float sw = std::sqrt(skip.radius * skip.radius - sy * sy);
        auto [a0, a1] = columnsBetween(skip.center.x - sw, skip.center.x + sw, v.width);
        if (a0 < a1) {
          k0 = a0;
          k1 = a1;
        }
      }
    }
    auto solid = [&](int from, int to) {
      spanUniform(row, from, std::min(to, k0), color);
      spanUniform(row, std::max(from, k1), to, color);
    };
#if defined(__SSE2__)
    const __m128 vdy2 = _mm_set1_ps(dy2);
#endif
    auto pixels = [&](int from, int to) {
      if (from >= to) return;
      int x = from;
#if defined(__SSE2__)
      for (; x < to && x + 4 <= v.width; x += 4) {
        const __m128 dx = _mm_add_ps(_mm_set1_ps(static_cast<float>(x) + 0.5f - c.x), lanes);
        const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), vdy2);
        // The same coverage as below, worked out for four pixels at once.
        __m128 k = clamp01(_mm_add_ps(
            _mm_mul_ps(_mm_sub_ps(vouter, _mm_mul_ps(_mm_add_ps(d2, vouter2), vho)), vinv), halfOne));
        if (inner > 0)
          k = _mm_mul_ps(k, clamp01(_mm_add_ps(
                                 _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(_mm_add_ps(d2, vinner2), vhi), vinner), vinv), halfOne)));
        blend4(row + x, color, _mm_and_ps(k, _mm_cmplt_ps(lanes, _mm_set1_ps(static_cast<float>(to - x)))));
      }
#endif
      for (; x < to; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - c.x, d2 = dx * dx + dy2;
        if (d2 < hole2) continue;
        float k = 1;
        // Near an edge of radius r the distance is close to (d2 + r * r) / (2 r): no root needed.
        if (d2 > core2) k = std::clamp((outer - (d2 + outer2) * halfInvOuter) * inv + 0.5f, 0.0f, 1.0f);
        if (d2 < full2) k *= std::clamp(((d2 + inner2) * halfInvInner - inner) * inv + 0.5f, 0.0f, 1.0f);
        const std::uint32_t a = static_cast<std::uint32_t>(static_cast<float>(color.a) * k + 0.5f);
        if (a) row[x] = blend(row[x], color, a);
      }
    };
    auto soft = [&](int from, int to) {
      pixels(from, std::min(to, k0));
      pixels(std::max(from, k1), to);
    };
    // The solid parts of the row go in whole spans; only the edges are worked out per pixel.
    // From the left: outer edge, solid, inner edge, hole, and the same again mirrored.
    auto extent = [&](float r) { return r * r > dy2 ? std::sqrt(r * r - dy2) : 0.0f; };
    const float oc = extent(fullOut), ic = extent(fullIn), h = extent(hole);
    if (oc <= ic) {
      soft(x0, x1);
      continue;
    }
    // (Copies: clang 14 cannot capture a structured binding.)
    auto column = [&, lo = x0, hi = x1](float at) { return std::clamp(ceilOf(at - 0.5f), lo, hi); };
    const int a = column(c.x - oc), b = column(c.x - ic), d = column(c.x - h);
    const int e = column(c.x + h), f = column(c.x + ic), g = column(c.x + oc);
    soft(x0, a);
    solid(a, b);
    soft(b, d);
    soft(e, f);
    solid(f, g);
    soft(g, x1);
  }
}

}  // namespace pf
