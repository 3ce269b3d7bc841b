#pragma once
// What the rasteriser's parts share: edges crossed row by row with one rule for which pixel
// centres are inside, and blending one colour over premultiplied pixels, four at a time where
// the processor allows. Only the raster_*.cpp files include this.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/render/raster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pf::raster {

// Output pixels; anything further from the picture is a mistake upstream, not a shape.
constexpr float kFarOff = 1e7f;

inline bool near(Vec2 p) { return std::fabs(p.x) < kFarOff && std::fabs(p.y) < kFarOff; }

// Whether a shape whose corners span [left, right] across can reach no pixel centre of a row
// `width` pixels wide. The crossings worked out row by row lie between the corners up to
// rounding, so the test leaves a margin for it.
[[gnu::always_inline]] inline bool beside(float left, float right, int width) {
  const float slack = 2 + 1e-5f * std::max(std::fabs(left), std::fabs(right));
  return right < -slack || left > static_cast<float>(width) + slack;
}

// An edge with its upper end first (ties broken by x), so the two shapes on either side of it
// work out exactly the same crossing for every row.
struct Edge {
  float x0, y0, dxdy;
};

inline Edge edgeOf(Vec2 a, Vec2 b) {
  if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
  const float dy = b.y - a.y;
  return {a.x, a.y, dy > 0 ? (b.x - a.x) / dy : 0.0f};
}

[[gnu::always_inline]] inline float crossingAt(const Edge& e, float y) { return e.x0 + (y - e.y0) * e.dxdy; }

// ceil() for the values met here (well inside the int range), without a library call per row.
[[gnu::always_inline]] inline int ceilOf(float v) {
  const int t = static_cast<int>(v);
  return t + (v > static_cast<float>(t) ? 1 : 0);
}

// floor() likewise.
[[gnu::always_inline]] inline int floorOf(float v) {
  const int t = static_cast<int>(v);
  return t - (v < static_cast<float>(t) ? 1 : 0);
}

// Rows whose pixel centres y + 0.5 lie in [top, bottom), clipped to the picture.
[[gnu::always_inline]] inline std::pair<int, int> rowsBetween(float top, float bottom, int height) {
  return {std::max(0, ceilOf(top - 0.5f)), std::min(height, ceilOf(bottom - 0.5f))};
}

// Columns whose pixel centres lie in [left, right), clipped.
[[gnu::always_inline]] inline std::pair<int, int> columnsBetween(float left, float right, int width) {
  return {std::max(0, ceilOf(left - 0.5f)), std::min(width, ceilOf(right - 0.5f))};
}

// x / 255 rounded, for two 8-bit channels side by side in one word (each at most 255 * 255).
[[gnu::always_inline]] inline std::uint32_t div255x2(std::uint32_t v) {
  v += 0x800080u;
  return ((v + ((v >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
}

// Colour c with alpha a (0..255) over the premultiplied pixel d.
[[gnu::always_inline]] inline std::uint32_t blend(std::uint32_t d, Rgba8 c, std::uint32_t a) {
  if (a >= 255) return 0xff000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  const std::uint32_t ia = 255 - a;
  const std::uint32_t rb = div255x2(((std::uint32_t{c.r} << 16) | c.b) * a + (d & 0xff00ffu) * ia);
  const std::uint32_t ag = div255x2(((255u << 16) | c.g) * a + ((d >> 8) & 0xff00ffu) * ia);
  return rb | (ag << 8);
}

// Pixels [x0, x1) of a row to one value.
[[gnu::always_inline]] inline void fillOpaque(std::uint32_t* row, int x0, int x1, std::uint32_t value) {
  int x = x0;
#if defined(__SSE2__)
  // Four at a time, the last four ending at x1 (overlapping those before: the value is the same).
  if (x1 - x0 >= 4) {
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    for (; x + 8 <= x1; x += 8) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + 4), four);
    }
    if (x + 4 <= x1) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x1 - 4), four);
    return;
  }
#endif
  for (; x < x1; ++x) row[x] = value;
}

inline void spanUniform(std::uint32_t* row, int x0, int x1, Rgba8 c) {
  if (c.a == 0 || x0 >= x1) return;
  if (c.a == 255) {
    fillOpaque(row, x0, x1, packArgb(c));
    return;
  }
  const std::uint32_t a = c.a;
  int x = x0;
#if defined(__SSE2__)
  // Four pixels at a time: channels widened to 16 bits, d * (255 - a) + s * a + 128, over 255.
  const __m128i zero = _mm_setzero_si128();
  const __m128i inv = _mm_set1_epi16(static_cast<short>(255 - a));
  const short sb = static_cast<short>(c.b * a + 128), sg = static_cast<short>(c.g * a + 128);
  const short sr = static_cast<short>(c.r * a + 128), sa = static_cast<short>(255 * a + 128);
  const __m128i src = _mm_set_epi16(sa, sr, sg, sb, sa, sr, sg, sb);
  auto half = [&](__m128i d16) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, inv), src);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  for (; x + 4 <= x1; x += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i lo = half(_mm_unpacklo_epi8(d, zero)), hi = half(_mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < x1; ++x) row[x] = blend(row[x], c, a);
}


#if defined(__SSE2__)
inline __m128 clamp01(__m128 v) { return _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1)); }

// One colour's channels as 16-bit lanes for two pixels (b g r, and 255 for alpha).
inline __m128i source16(Rgba8 c) { return _mm_set_epi16(255, c.r, c.g, c.b, 255, c.r, c.g, c.b); }

// One 16-bit lane per channel of two pixels: s * k + d * (255 - k), over 255 rounded (the same
// sum blend() makes), each pixel with its own k, its channels in `k16`.
[[gnu::always_inline]] inline __m128i mix16(__m128i s16, __m128i d16, __m128i k16) {
  const __m128i full = _mm_set1_epi16(255), round = _mm_set1_epi16(128);
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(s16, k16), _mm_mullo_epi16(d16, _mm_sub_epi16(full, k16)));
  t = _mm_add_epi16(t, round);
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels of one colour (its lanes `src`, see source16) over row[0..4), each with its own
// alpha a (0..255, one 32-bit lane a pixel); an alpha of 0 leaves the pixel as it is.
[[gnu::always_inline]] inline void blendAlphas(std::uint32_t* row, __m128i src, __m128i a) {
  const __m128i zero = _mm_setzero_si128();
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) return;
  __m128i a16 = _mm_packs_epi32(a, a);  // a0 a1 a2 a3 a0 a1 a2 a3
  a16 = _mm_unpacklo_epi16(a16, a16);   // a0 a0 a1 a1 a2 a2 a3 a3
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
  const __m128i lo = mix16(src, _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a16, a16));
  const __m128i hi = mix16(src, _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a16, a16));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_packus_epi16(lo, hi));
}

// The alphas of four pixels of colour alpha `ca` at coverages k (0..1).
[[gnu::always_inline]] inline __m128i alphasOf(__m128 k, __m128 ca) { return _mm_cvtps_epi32(_mm_mul_ps(k, ca)); }

// Four pixels of colour c over row[0..4), each with its own coverage k (0..1).
inline void blend4(std::uint32_t* row, Rgba8 c, __m128 k) {
  blendAlphas(row, source16(c), alphasOf(k, _mm_set1_ps(static_cast<float>(c.a))));
}
#endif

inline std::uint32_t* rowOf(PixelView v, int y) { return v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride; }

}  // namespace pf::raster
