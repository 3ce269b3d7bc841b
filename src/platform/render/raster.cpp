// Triangles (colours blended across them) and edge quads (smoothed by the distance to a line),
// the two kinds of pieces a batch holds, and plain fills.
#include "platform/render/raster.h"

#include "platform/render/raster_common.h"

#include <tuple>

namespace pf {
namespace {

using namespace raster;

// Pixels [x0, x1) of a row in colours that change by `grad` a pixel: channels r g b a in 16.16
// fixed point, `acc` at x0; each pixel takes its channels' whole parts (0..255) and is blended
// with its own alpha.
void shadedSpan(std::uint32_t* row, int x0, int x1, int width, std::uint32_t acc[4], const int grad[4]) {
  int x = x0;
#if defined(__SSE2__)
  // Four pixels at a time while they fit in the row; lanes past x1 get no alpha.
  if (x1 - x0 >= 2) {
    __m128i ch[4], step[4];
    for (int i = 0; i < 4; ++i) {
      const std::uint32_t g = static_cast<std::uint32_t>(grad[i]);
      ch[i] = _mm_setr_epi32(static_cast<int>(acc[i]), static_cast<int>(acc[i] + g), static_cast<int>(acc[i] + 2 * g),
                             static_cast<int>(acc[i] + 3 * g));
      step[i] = _mm_set1_epi32(static_cast<int>(4 * g));
    }
    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3), zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    auto clamp8 = [&](__m128i v16) { return _mm_max_epi16(_mm_min_epi16(v16, full), zero); };
    int n = 0;
    for (; x < x1 && x + 4 <= width; x += 4, ++n) {
      const __m128i inside = _mm_cmplt_epi32(lanes, _mm_set1_epi32(x1 - x));
      const __m128i a = _mm_and_si128(_mm_srai_epi32(ch[3], 16), inside);
      const __m128i bg = clamp8(_mm_packs_epi32(_mm_srai_epi32(ch[2], 16), _mm_srai_epi32(ch[1], 16)));
      const __m128i ra = clamp8(_mm_packs_epi32(_mm_srai_epi32(ch[0], 16), a));
      for (int i = 0; i < 4; ++i) ch[i] = _mm_add_epi32(ch[i], step[i]);
      if ((_mm_movemask_epi8(_mm_cmpgt_epi16(ra, zero)) & 0xff00) == 0) continue;  // no alpha anywhere
      const __m128i lo = _mm_unpacklo_epi16(bg, ra);  // b0 r0 b1 r1 b2 r2 b3 r3
      const __m128i hi = _mm_unpackhi_epi16(bg, ra);  // g0 a0 g1 a1 g2 a2 g3 a3
      const __m128i p01 = _mm_unpacklo_epi16(lo, hi), p23 = _mm_unpackhi_epi16(lo, hi);  // b g r a, two pixels
      auto alphas = [](__m128i p) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xff), 0xff); };
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      const __m128i out01 = mix16(_mm_or_si128(p01, alphaLanes), _mm_unpacklo_epi8(d, zero), alphas(p01));
      const __m128i out23 = mix16(_mm_or_si128(p23, alphaLanes), _mm_unpackhi_epi8(d, zero), alphas(p23));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(out01, out23));
    }
    for (int i = 0; i < 4; ++i) acc[i] += static_cast<std::uint32_t>(4 * n) * static_cast<std::uint32_t>(grad[i]);
  }
#endif
  for (; x < x1; ++x) {
    auto at = [&](int i) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(acc[i]) >> 16, 0, 255)); };
    const std::uint8_t alpha = at(3);
    if (alpha) row[x] = blend(row[x], Rgba8{at(0), at(1), at(2), alpha}, alpha);
    for (int i = 0; i < 4; ++i) acc[i] += static_cast<std::uint32_t>(grad[i]);
  }
}

// Columns [x0, x1) and rows [y0, y1) of the view whose pixels are left alone (none when empty).
struct Hole {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// `Plain`: every row placed and drawn on its own, the longhand the quicker drawing is held to
// (rasterizeRowByRow).
template <bool Plain>
void triangle(PixelView v, DrawVertex a, DrawVertex b, DrawVertex c, const Hole& hole) {
  const Vec2 origin{static_cast<float>(v.x), static_cast<float>(v.y)};
  a.pos = a.pos - origin;
  b.pos = b.pos - origin;
  c.pos = c.pos - origin;
  const DrawVertex *q0 = &a, *q1 = &b, *q2 = &c;
  if (q1->pos.y < q0->pos.y) std::swap(q0, q1);
  if (q2->pos.y < q1->pos.y) std::swap(q1, q2);
  if (q1->pos.y < q0->pos.y) std::swap(q0, q1);
  const Vec2 p0 = q0->pos, p1 = q1->pos, p2 = q2->pos;
  // Corners far off the picture (or not numbers) would overflow the row and column counts.
  if (!near(p0) || !near(p1) || !near(p2)) return;
  if (beside(std::min({p0.x, p1.x, p2.x}), std::max({p0.x, p1.x, p2.x}), v.width)) return;
  const float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  if (!(std::fabs(det) > 1e-7f)) return;  // no area
  auto [y0, y1] = rowsBetween(p0.y, p2.y, v.height);
  if (y0 >= y1) return;
  const Edge longEdge = edgeOf(p0, p2), upper = edgeOf(p0, p1), lower = edgeOf(p1, p2);
  const bool uniform = a.color == b.color && b.color == c.color;

  // Colours as planes over the screen from the top corner, in 16.16 fixed point. Values at pixel
  // centres inside the triangle stay between the corners' values, so the sums cannot overflow.
  int gradX[4] = {};
  float dxs[4] = {}, dys[4] = {}, top[4] = {};
  if (!uniform) {
    const Rgba8 k[3] = {q0->color, q1->color, q2->color};
    auto channel = [&](int corner, int i) {
      const Rgba8 x = k[corner];
      return static_cast<float>(i == 0 ? x.r : i == 1 ? x.g : i == 2 ? x.b : x.a);
    };
    const float inv = 1 / det;
    for (int i = 0; i < 4; ++i) {
      const float c0 = channel(0, i), c1 = channel(1, i), c2 = channel(2, i);
      // A change of more than a whole channel per pixel only happens on slivers: capped.
      dxs[i] = std::clamp(((c1 - c0) * (p2.y - p0.y) - (c2 - c0) * (p1.y - p0.y)) * inv, -255.0f, 255.0f);
      dys[i] = std::clamp(((c2 - c0) * (p1.x - p0.x) - (c1 - c0) * (p2.x - p0.x)) * inv, -255.0f, 255.0f);
      gradX[i] = static_cast<int>(dxs[i] * 65536.0f);
      top[i] = c0;
    }
  }
  // Row y's pixels [x0, x1).
  auto drawRow = [&](int y, int x0, int x1) {
    std::uint32_t* row = rowOf(v, y);
    if (uniform) {
      if (y >= hole.y0 && y < hole.y1 && hole.x0 < x1 && hole.x1 > x0) {
        spanUniform(row, x0, std::min(x1, hole.x0), a.color);
        spanUniform(row, std::max(x0, hole.x1), x1, a.color);
      } else {
        spanUniform(row, x0, x1, a.color);
      }
      return;
    }
    const float yc = static_cast<float>(y) + 0.5f;
    const float fx = static_cast<float>(x0) + 0.5f - p0.x, fy = yc - p0.y;
    std::uint32_t acc[4];
    for (int i = 0; i < 4; ++i)
      acc[i] = static_cast<std::uint32_t>(
          static_cast<int>(std::clamp(top[i] + dxs[i] * fx + dys[i] * fy, -512.0f, 767.0f) * 65536.0f));
    shadedSpan(row, x0, x1, v.width, acc, gradX);
  };
  int y = y0;
#if defined(__SSE2__)
  // Four rows side by side: the same crossings and columns as one row at a time below.
  if constexpr (!Plain) {
    const __m128 rowLanes = _mm_setr_ps(0.5f, 1.5f, 2.5f, 3.5f), halfV = _mm_set1_ps(0.5f);
    const __m128 middle = _mm_set1_ps(p1.y);
    const __m128 longX = _mm_set1_ps(longEdge.x0), longY = _mm_set1_ps(longEdge.y0), longD = _mm_set1_ps(longEdge.dxdy);
    const __m128 upX = _mm_set1_ps(upper.x0), upY = _mm_set1_ps(upper.y0), upD = _mm_set1_ps(upper.dxdy);
    const __m128 lowX = _mm_set1_ps(lower.x0), lowY = _mm_set1_ps(lower.y0), lowD = _mm_set1_ps(lower.dxdy);
    const __m128i widthV = _mm_set1_epi32(v.width), zeroI = _mm_setzero_si128();
    auto ceil4 = [](__m128 x) {
      const __m128i t = _mm_cvttps_epi32(x);
      return _mm_sub_epi32(t, _mm_castps_si128(_mm_cmpgt_ps(x, _mm_cvtepi32_ps(t))));
    };
    for (; y + 4 <= y1; y += 4) {
      const __m128 yc = _mm_add_ps(_mm_set1_ps(static_cast<float>(y)), rowLanes);
      const __m128 xa = _mm_add_ps(longX, _mm_mul_ps(_mm_sub_ps(yc, longY), longD));
      const __m128 above = _mm_cmplt_ps(yc, middle);
      const __m128 ex = _mm_or_ps(_mm_and_ps(above, upX), _mm_andnot_ps(above, lowX));
      const __m128 ey = _mm_or_ps(_mm_and_ps(above, upY), _mm_andnot_ps(above, lowY));
      const __m128 ed = _mm_or_ps(_mm_and_ps(above, upD), _mm_andnot_ps(above, lowD));
      const __m128 xb = _mm_add_ps(ex, _mm_mul_ps(_mm_sub_ps(yc, ey), ed));
      __m128i x0 = ceil4(_mm_sub_ps(_mm_min_ps(xb, xa), halfV)), x1 = ceil4(_mm_sub_ps(_mm_max_ps(xb, xa), halfV));
      x0 = _mm_and_si128(_mm_cmpgt_epi32(x0, zeroI), x0);  // max(0, x0)
      const __m128i wider = _mm_cmplt_epi32(widthV, x1);   // min(width, x1)
      x1 = _mm_or_si128(_mm_and_si128(wider, widthV), _mm_andnot_si128(wider, x1));
      alignas(16) int from[4], to[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(from), x0);
      _mm_store_si128(reinterpret_cast<__m128i*>(to), x1);
      for (int i = 0; i < 4; ++i)
        if (from[i] < to[i]) drawRow(y + i, from[i], to[i]);
    }
  }
#endif
  for (; y < y1; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    const float xa = crossingAt(longEdge, yc), xb = crossingAt(yc < p1.y ? upper : lower, yc);
    auto [x0, x1] = columnsBetween(std::min(xa, xb), std::max(xa, xb), v.width);
    if (x0 < x1) drawRow(y, x0, x1);
  }
}

template <bool Plain>
void edgeQuad(PixelView v, const EdgeQuad& q) {
  if (q.color.a == 0) return;
  const Vec2 origin{static_cast<float>(v.x), static_cast<float>(v.y)};
  Vec2 corners[4];
  float topY = kFarOff, bottomY = -kFarOff, leftX = kFarOff, rightX = -kFarOff;
  for (int i = 0; i < 4; ++i) {
    corners[i] = q.corners[i] - origin;
    if (!near(corners[i])) return;
    topY = std::min(topY, corners[i].y);
    bottomY = std::max(bottomY, corners[i].y);
    leftX = std::min(leftX, corners[i].x);
    rightX = std::max(rightX, corners[i].x);
  }
  if (beside(leftX, rightX, v.width)) return;
  auto [y0, y1] = rowsBetween(topY, bottomY, v.height);
  if (y0 >= y1) return;
  Edge edges[4];
  float tops[4], bottoms[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % 4];
    edges[i] = edgeOf(a, b);
    tops[i] = std::min(a.y, b.y);
    bottoms[i] = a.y == b.y ? tops[i] : std::max(a.y, b.y);
  }
  const bool hard = !(q.feather > 0);  // not-a-number too
  const float inv = hard ? 1.0f : 1 / q.feather, half = hard ? 0.0f : q.feather / 2;
  // Where the coverage is whole: t in [solidLow, solidHigh].
  const float solidLow = q.low + half, solidHigh = q.high - half;
  const float nx = q.normal.x, ny = q.normal.y;
  const bool slanted = std::fabs(nx) > 1e-6f;
  const float invNx = slanted ? 1 / nx : 0.0f;
  const Vec2 o = q.origin - origin;
  const Rgba8 c = q.color;
#if defined(__SSE2__)
  const __m128 lanes = _mm_set_ps(3, 2, 1, 0), low = _mm_set1_ps(q.low), high = _mm_set1_ps(q.high);
  const __m128 vinv = _mm_set1_ps(inv), halfOne = _mm_set1_ps(0.5f), step = _mm_set1_ps(nx);
  const __m128 alpha = _mm_set1_ps(static_cast<float>(c.a));
  const __m128i src = source16(c), solidAlpha = _mm_set1_epi32(c.a), lanesI = _mm_setr_epi32(0, 1, 2, 3);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(packArgb(c)));
  // The coverage of four pixels from x on, t at the first pixel centre worked out afresh.
  auto coverage = [&](float ty, int x, int to) {
    const __m128 t = _mm_add_ps(_mm_set1_ps(ty + (static_cast<float>(x) + 0.5f) * nx), _mm_mul_ps(lanes, step));
    const __m128 m = _mm_min_ps(_mm_sub_ps(t, low), _mm_sub_ps(high, t));
    const __m128 inside = _mm_cmplt_ps(lanes, _mm_set1_ps(static_cast<float>(to - x)));
    return _mm_and_ps(clamp01(_mm_add_ps(_mm_mul_ps(m, vinv), halfOne)), inside);
  };
#endif
  // Where a row's pixels lie: columns [x0, x1) between the quad's sides, t at its pixel centre
  // xc being ty + xc * nx, and the stretch [s0, s1) where the coverage is whole.
  struct RowSpan {
    int x0, x1, s0, s1;
    float ty;
  };
  // Row y's span from the crossings of its sides; false when it holds no pixel.
  auto spanOf = [&](int y, float left, float right, RowSpan& r) {
    auto [x0, x1] = columnsBetween(left, right, v.width);
    if (x0 >= x1) return false;
    const float yc = static_cast<float>(y) + 0.5f;
    const float ty = (yc - o.y) * ny - o.x * nx;
    // The stretch of the row where the coverage is whole, found from the line, is one span.
    int s0 = x1, s1 = x1;
    if (solidLow <= solidHigh) {
      if (slanted) {
        float lo = (solidLow - ty) * invNx - 0.5f, hi = (solidHigh - ty) * invNx - 0.5f;
        if (lo > hi) std::swap(lo, hi);
        // A line nearly along the row puts these far off: they are clamped before becoming ints.
        s0 = std::clamp(ceilOf(std::clamp(lo, -kFarOff, kFarOff)), x0, x1);
        s1 = std::clamp(floorOf(std::clamp(hi, -kFarOff, kFarOff)) + 1, s0, x1);
      } else if (ty >= solidLow && ty <= solidHigh) {
        s0 = x0;
      }
    }
    r = {x0, x1, s0, s1, ty};
    return true;
  };
  // Row y's pixels of the span, its edges faded by the distance from the line.
  auto drawRow = [&](int y, const RowSpan& r) {
    const int x0 = r.x0, x1 = r.x1, s0 = r.s0, s1 = r.s1;
    const float ty = r.ty;
    std::uint32_t* row = rowOf(v, y);
#if defined(__SSE2__)
    if (!hard && x1 + 3 <= v.width) {
      // The ends are faded pixel by pixel in groups of four, the left end's groups starting at
      // x0, the right end's at s1 (each pixel's distance is worked out from the first pixel of
      // its group, so the groups stay where they are); the solid stretch between takes the
      // colour's own alpha. Groups of four from x0 cover all three at once.
      const __m128i leftEnd = _mm_set1_epi32(s0), rightEnd = _mm_set1_epi32(s1), end = _mm_set1_epi32(x1);
      const __m128 tyv = _mm_set1_ps(ty);
      for (int x = x0; x < x1; x += 4) {
        if (x >= s0 && x + 4 <= s1) {  // all solid
          if (c.a == 255) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), opaque);
          } else {
            blendAlphas(row + x, src, solidAlpha);
          }
          continue;
        }
        // Every pixel of the group faded from its first (the left end, or the right end's groups
        // from s1 falling on this one): the distances from x on.
        if (!Plain && (x + 4 <= s0 || s0 == x1 || (x >= s1 && ((x - s1) & 3) == 0))) {
          blendAlphas(row + x, src, alphasOf(coverage(ty, x, x1), alpha));
          continue;
        }
        const __m128i p = _mm_add_epi32(_mm_set1_epi32(x), lanesI);
        const __m128i left = _mm_cmplt_epi32(p, leftEnd), beforeRight = _mm_cmplt_epi32(p, rightEnd);
        const __m128i right = _mm_andnot_si128(beforeRight, _mm_cmplt_epi32(p, end));
        const __m128i solid = _mm_andnot_si128(left, beforeRight);
        __m128i a = _mm_and_si128(solid, solidAlpha);
        const __m128i faded = _mm_or_si128(left, right);
        if (_mm_movemask_epi8(faded) != 0) {
          // First pixel of each lane's group: x on the left, s1 + a multiple of four on the right.
          const __m128i fromRight = _mm_add_epi32(rightEnd, _mm_andnot_si128(_mm_set1_epi32(3), _mm_sub_epi32(p, rightEnd)));
          const __m128i first = _mm_or_si128(_mm_and_si128(right, fromRight), _mm_andnot_si128(right, _mm_set1_epi32(x)));
          const __m128 t = _mm_add_ps(_mm_add_ps(tyv, _mm_mul_ps(_mm_add_ps(_mm_cvtepi32_ps(first), halfOne), step)),
                                      _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(p, first)), step));
          const __m128 m = _mm_min_ps(_mm_sub_ps(t, low), _mm_sub_ps(high, t));
          const __m128 k = _mm_and_ps(clamp01(_mm_add_ps(_mm_mul_ps(m, vinv), halfOne)), _mm_castsi128_ps(faded));
          a = _mm_or_si128(a, alphasOf(k, alpha));
        }
        blendAlphas(row + x, src, a);
      }
      return;
    }
#endif
    auto soft = [&](int from, int to) {
      if (from >= to) return;
      int x = from;
#if defined(__SSE2__)
      if (!hard) {
        // Groups of four, the last one masked, as long as four pixels fit in the row.
        for (; x < to && x + 4 <= v.width; x += 4) blendAlphas(row + x, src, alphasOf(coverage(ty, x, to), alpha));
      }
#endif
      float t = ty + (static_cast<float>(x) + 0.5f) * nx;
      for (; x < to; ++x, t += nx) {
        const float k = hard ? (t >= q.low && t <= q.high ? 1.0f : 0.0f)
                             : std::clamp(std::min(t - q.low, q.high - t) * inv + 0.5f, 0.0f, 1.0f);
        const std::uint32_t a = static_cast<std::uint32_t>(static_cast<float>(c.a) * k + 0.5f);
        if (a) row[x] = blend(row[x], c, a);
      }
    };
    soft(x0, s0);
    spanUniform(row, s0, s1, c);
    soft(s1, x1);
  };
#if defined(__SSE2__)
  // The spans of four rows from y on (rows from `to` on left out), worked out side by side with
  // the same sums as spanOf; returns a bit per row that holds pixels.
  const __m128 rowLanes = _mm_setr_ps(0.5f, 1.5f, 2.5f, 3.5f);
  const __m128 farOff = _mm_set1_ps(kFarOff), nearOff = _mm_set1_ps(-kFarOff);
  const __m128 solidLowV = _mm_set1_ps(solidLow), solidHighV = _mm_set1_ps(solidHigh);
  const __m128 oy = _mm_set1_ps(o.y), nyV = _mm_set1_ps(ny), oxnx = _mm_set1_ps(o.x * nx);
  const __m128 invNxV = _mm_set1_ps(invNx);
  const __m128i widthV = _mm_set1_epi32(v.width), zeroI = _mm_setzero_si128();
  auto ceil4 = [](__m128 x) {
    const __m128i t = _mm_cvttps_epi32(x);
    return _mm_sub_epi32(t, _mm_castps_si128(_mm_cmpgt_ps(x, _mm_cvtepi32_ps(t))));
  };
  auto floor4 = [](__m128 x) {
    const __m128i t = _mm_cvttps_epi32(x);
    return _mm_add_epi32(t, _mm_castps_si128(_mm_cmplt_ps(x, _mm_cvtepi32_ps(t))));
  };
  // v < lo ? lo : (hi < v ? hi : v), per lane (lo <= hi).
  auto clampI = [](__m128i x, __m128i lo, __m128i hi) {
    const __m128i below = _mm_cmplt_epi32(x, lo);
    x = _mm_or_si128(_mm_and_si128(below, lo), _mm_andnot_si128(below, x));
    const __m128i above = _mm_cmplt_epi32(hi, x);
    return _mm_or_si128(_mm_and_si128(above, hi), _mm_andnot_si128(above, x));
  };
  auto spans4 = [&](int y, const int* sides, int n, RowSpan out[4]) {
    const __m128 yc = _mm_add_ps(_mm_set1_ps(static_cast<float>(y)), rowLanes);
    __m128 left = farOff, right = nearOff;
    for (int i = 0; i < n; ++i) {
      const Edge& e = edges[sides[i]];
      const __m128 x = _mm_add_ps(_mm_set1_ps(e.x0), _mm_mul_ps(_mm_sub_ps(yc, _mm_set1_ps(e.y0)), _mm_set1_ps(e.dxdy)));
      left = _mm_min_ps(x, left);
      right = _mm_max_ps(x, right);
    }
    const int some = _mm_movemask_ps(_mm_cmplt_ps(left, right));
    const __m128 halfV = _mm_set1_ps(0.5f);
    __m128i x0 = ceil4(_mm_sub_ps(left, halfV)), x1 = ceil4(_mm_sub_ps(right, halfV));
    x0 = _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi32(x0, zeroI), x0), zeroI);        // max(0, x0)
    const __m128i wider = _mm_cmplt_epi32(widthV, x1);                                // min(width, x1)
    x1 = _mm_or_si128(_mm_and_si128(wider, widthV), _mm_andnot_si128(wider, x1));
    const __m128 ty = _mm_sub_ps(_mm_mul_ps(_mm_sub_ps(yc, oy), nyV), oxnx);
    __m128i s0 = x1, s1 = x1;
    if (solidLow <= solidHigh) {
      if (slanted) {
        __m128 lo = _mm_sub_ps(_mm_mul_ps(_mm_sub_ps(solidLowV, ty), invNxV), halfV);
        __m128 hi = _mm_sub_ps(_mm_mul_ps(_mm_sub_ps(solidHighV, ty), invNxV), halfV);
        const __m128 lo2 = _mm_min_ps(hi, lo), hi2 = _mm_max_ps(lo, hi);
        lo = _mm_min_ps(_mm_max_ps(lo2, nearOff), farOff);
        hi = _mm_min_ps(_mm_max_ps(hi2, nearOff), farOff);
        s0 = clampI(ceil4(lo), x0, x1);
        s1 = clampI(_mm_add_epi32(floor4(hi), _mm_set1_epi32(1)), s0, x1);
      } else {
        const __m128i in = _mm_castps_si128(_mm_and_ps(_mm_cmpge_ps(ty, solidLowV), _mm_cmple_ps(ty, solidHighV)));
        s0 = _mm_or_si128(_mm_and_si128(in, x0), _mm_andnot_si128(in, x1));
      }
    }
    alignas(16) int a0[4], a1[4], b0[4], b1[4];
    alignas(16) float t[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(a0), x0);
    _mm_store_si128(reinterpret_cast<__m128i*>(a1), x1);
    _mm_store_si128(reinterpret_cast<__m128i*>(b0), s0);
    _mm_store_si128(reinterpret_cast<__m128i*>(b1), s1);
    _mm_store_ps(t, ty);
    int rows = 0;
    for (int i = 0; i < 4; ++i) {
      out[i] = {a0[i], a1[i], b0[i], b1[i], t[i]};
      if ((some >> i & 1) && a0[i] < a1[i]) rows |= 1 << i;
    }
    return rows;
  };
#endif
  // The rows each side crosses: those whose centres lie in [top, bottom) of it. Between two
  // corners' rows the same sides are crossed: the stretches of rows are cut there.
  int firstRow[4], endRow[4];
  int cuts[10], cutCount = 0;
  cuts[cutCount++] = y0;
  for (int i = 0; i < 4; ++i) {
    firstRow[i] = ceilOf(tops[i] - 0.5f);
    endRow[i] = ceilOf(bottoms[i] - 0.5f);
    for (const int r : {firstRow[i], endRow[i]})
      if (r > y0 && r < y1) cuts[cutCount++] = r;
  }
  cuts[cutCount++] = y1;
  for (int i = 1; i < cutCount; ++i)  // a handful: in place
    for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
  for (int k = 0; k + 1 < cutCount; ++k) {
    const int from = cuts[k], to = cuts[k + 1];
    if (from >= to) continue;
    int sides[4], n = 0;
    for (int i = 0; i < 4; ++i)
      if (firstRow[i] <= from && from < endRow[i]) sides[n++] = i;
    if (n < 2) continue;  // a row crossing one side or none holds no pixel of the quad
    int y = from;
#if defined(__SSE2__)
    for (; !Plain && y < to; y += 4) {
      RowSpan spans[4];
      const int rows = spans4(y, sides, n, spans);
      for (int i = 0; i < 4 && y + i < to; ++i)
        if (rows >> i & 1) drawRow(y + i, spans[i]);
    }
#endif
    for (; y < to; ++y) {
      const float yc = static_cast<float>(y) + 0.5f;
      float left = kFarOff, right = -kFarOff;
      for (int i = 0; i < n; ++i) {
        const float x = crossingAt(edges[sides[i]], yc);
        left = std::min(left, x);
        right = std::max(right, x);
      }
      RowSpan r;
      if (left < right && spanOf(y, left, right, r)) drawRow(y, r);
    }
  }
}

}  // namespace

void clearPixels(PixelView v, Rgba8 color, bool transparent) {
  const std::uint32_t c = transparent ? 0u : packArgb({color.r, color.g, color.b, 255});
  for (int y = 0; y < v.height; ++y) std::fill_n(rowOf(v, y), v.width, c);
}

void fillRectPixels(PixelView v, shapes::Rect r, Rgba8 color) {
  r.x -= static_cast<float>(v.x);
  r.y -= static_cast<float>(v.y);
  if (!near({r.x, r.y}) || !near({r.w, r.h})) return;
  auto [y0, y1] = rowsBetween(r.y, r.y + r.h, v.height);
  auto [x0, x1] = columnsBetween(r.x, r.x + r.w, v.width);
  for (int y = y0; y < y1; ++y) spanUniform(rowOf(v, y), x0, x1, color);
}

namespace {

template <bool Plain>
void rasterizeWith(PixelView v, const Batch& batch, shapes::Rect hidden) {
  if (!v.pixels) return;
  Hole hole;
  if (hidden.w > 0 && hidden.h > 0) {
    hidden.x -= static_cast<float>(v.x);
    hidden.y -= static_cast<float>(v.y);
    if (near({hidden.x, hidden.y}) && near({hidden.w, hidden.h})) {
      std::tie(hole.y0, hole.y1) = rowsBetween(hidden.y, hidden.y + hidden.h, v.height);
      std::tie(hole.x0, hole.x1) = columnsBetween(hidden.x, hidden.x + hidden.w, v.width);
    }
  }
  const auto& vs = batch.vertices();
  const auto& is = batch.indices();
  const std::size_t n = vs.size();
  for (const Batch::Run& run : batch.runs()) {
    if (run.quads) {
      for (std::size_t q = run.begin; q < run.end; ++q) edgeQuad<Plain>(v, batch.quads()[q]);
      continue;
    }
    for (std::size_t t = run.begin; t < run.end; ++t) {
      const auto a = static_cast<std::size_t>(is[3 * t]), b = static_cast<std::size_t>(is[3 * t + 1]),
                 c = static_cast<std::size_t>(is[3 * t + 2]);
      if (a < n && b < n && c < n) triangle<Plain>(v, vs[a], vs[b], vs[c], hole);
    }
  }
}

}  // namespace

void rasterize(PixelView v, const Batch& batch, shapes::Rect hidden) { rasterizeWith<false>(v, batch, hidden); }

void rasterizeRowByRow(PixelView v, const Batch& batch, shapes::Rect hidden) { rasterizeWith<true>(v, batch, hidden); }

}  // namespace pf
