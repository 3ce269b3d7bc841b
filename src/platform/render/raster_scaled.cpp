// A kept picture laid over the frame at another scale (something that moves with the camera,
// drawn once larger than it shows and then laid smaller frame after frame): each frame pixel
// takes the picture bilinearly at its centre, premultiplied, faded by one opacity.
#include <algorithm>
#include <cstring>

#include "platform/render/raster.h"
#include "platform/render/raster_common.h"

namespace pf {
namespace {

using namespace raster;

// `ByFours`: flat stretches looked for four pixels at a time only (compositeScaledPixelsByFours).
template <bool ByFours>
void layScaled(PixelView v, PixelView p, std::span<const std::pair<int, int>> rows, float scale, Vec2 offset,
               float opacity) {
  if (!v.pixels || !p.pixels || p.width < 2 || p.height < 2 || !(scale > 0)) return;
  const int fade = std::clamp(static_cast<int>(opacity * 256 + 0.5f), 0, 256);
  if (fade == 0) return;
  const float ox = offset.x - static_cast<float>(v.x), oy = offset.y - static_cast<float>(v.y);
  if (!near({ox, oy}) || !near({static_cast<float>(p.width) * scale, static_cast<float>(p.height) * scale})) return;
  if (scale < 1.0f / 64) return;  // the fixed-point steps below would overflow; nothing that small is kept
  const float inv = 1 / scale;
  // Frame pixels whose samples fall between the picture's first and last pixel centres (its
  // outermost pixels are only ever a margin).
  const int y0 = std::max(0, ceilOf(oy + 0.5f * scale - 0.5f)), y1 = std::min(v.height, ceilOf(oy + (static_cast<float>(p.height) - 1.5f) * scale - 0.5f));
  const int xa = std::max(0, ceilOf(ox + 0.5f * scale - 0.5f)), xb = std::min(v.width, ceilOf(ox + (static_cast<float>(p.width) - 1.5f) * scale - 0.5f));
  auto usedOf = [&](int r) -> std::pair<int, int> {
    if (static_cast<std::size_t>(r) < rows.size()) return rows[static_cast<std::size_t>(r)];
    return {0, p.width};
  };
  const int du = static_cast<int>(inv * 65536.0f + 0.5f);
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), round = _mm_set1_epi16(128);
  const __m128i fadeLanes = _mm_set1_epi16(static_cast<short>(fade));
  // A premultiplied pixel in 16-bit lanes (low four) over the frame pixel d.
  auto over = [&](__m128i s, std::uint32_t d) {
    const int sa = _mm_extract_epi16(s, 3);
    const __m128i d16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_set1_epi16(static_cast<short>(255 - sa))), round);
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(s, t), zero)));
  };
#endif
  for (int y = y0; y < y1; ++y) {
    const float fv = (static_cast<float>(y) + 0.5f - oy) * inv - 0.5f;
    int r0 = floorOf(fv);
    int wy = static_cast<int>((fv - static_cast<float>(r0)) * 128 + 0.5f);
    if (wy >= 128) {
      ++r0;
      wy = 0;
    }
    if (r0 < 0 || r0 + 1 >= p.height) continue;
    const int r1 = wy > 0 ? r0 + 1 : r0;
    auto [a0, b0] = usedOf(r0);
    auto [a1, b1] = usedOf(r1);
    int c0 = p.width, c1 = 0;
    if (a0 < b0) c0 = std::min(c0, a0), c1 = std::max(c1, b0);
    if (a1 < b1) c0 = std::min(c0, a1), c1 = std::max(c1, b1);
    if (c0 >= c1) continue;
    // Frame columns whose sample reaches picture columns [c0 - 1, c1].
    const int x0 = std::max(xa, floorOf(ox + (static_cast<float>(c0) - 0.5f) * scale - 1));
    const int x1 = std::min(xb, ceilOf(ox + (static_cast<float>(c1) + 0.5f) * scale + 1));
    if (x0 >= x1) continue;
    std::uint32_t* row = rowOf(v, y);
    const std::uint32_t* src0 = rowOf(p, r0);
    const std::uint32_t* src1 = rowOf(p, r1);
    // u in 16.16 fixed point from the first pixel's centre.
    const float fu0 = (static_cast<float>(x0) + 0.5f - ox) * inv - 0.5f;
    int u = static_cast<int>(std::max(0.0f, fu0) * 65536.0f + 0.5f);
    const int uLast = (p.width - 2) << 16;
    for (int x = x0; x < x1; ++x, u += du) {
#if defined(__SSE2__)
      // A stretch of one clear or opaque pixel is looked for only from a pixel whose own four
      // samples are that one pixel: where the picture changes (its outlines, its shading) the
      // look would fail pixel after pixel. (Either way each pixel comes out the same: a flat
      // stretch laid at once is what each of its pixels would be laid as.)
      bool look = true;
      if (!ByFours && u <= uLast) {
        const int c = u >> 16;
        const std::uint32_t t = src0[c];
        look = src0[c + 1] == t && src1[c] == t && src1[c + 1] == t && (t == 0 || (fade == 256 && (t >> 24) == 255));
      }
      // Four frame pixels inside one flat stretch of the picture (both rows the same pixel all
      // along): clear ones left alone, opaque ones stored at once. The picture has room to
      // read eight pixels past any of its own.
      // Eight at a time likewise while the stretch lasts (reading at most seven past the
      // samples' last pixel, within the room the picture has).
      if (!ByFours && look && x + 8 <= x1 && u + 7 * du <= uLast) {
        const int ca = u >> 16, cd = (u + 7 * du) >> 16;
        const int span = cd + 2 - ca;
        const std::uint32_t t = src0[ca];
        if (span > 8 && span <= 16 && (t == 0 || (fade == 256 && (t >> 24) == 255))) {
          const __m128i tv = _mm_set1_epi32(static_cast<int>(t));
          auto same = [&](const std::uint32_t* r) {
            int m = 0;
            for (int i = 0; i < 4; ++i)
              m |= _mm_movemask_ps(_mm_castsi128_ps(
                       _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r + ca + 4 * i)), tv)))
                   << (4 * i);
            return m;
          };
          const int need = (1 << span) - 1;
          if ((same(src0) & same(src1) & need) == need) {
            if (t != 0) {
              _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), tv);
              _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + 4), tv);
            }
            x += 7;
            u += 7 * du;
            continue;
          }
        }
      }
      if (look && x + 4 <= x1 && u + 3 * du <= uLast) {
        const int ca = u >> 16, cd = (u + 3 * du) >> 16;
        const int span = cd + 2 - ca;  // picture pixels the four samples take
        const std::uint32_t t = src0[ca];
        if (span <= 8 && (t == 0 || (fade == 256 && (t >> 24) == 255))) {
          const __m128i tv = _mm_set1_epi32(static_cast<int>(t));
          auto same = [&](const std::uint32_t* r) {
            const __m128i lo = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r + ca)), tv);
            const __m128i hi = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r + ca + 4)), tv);
            return _mm_movemask_ps(_mm_castsi128_ps(lo)) | (_mm_movemask_ps(_mm_castsi128_ps(hi)) << 4);
          };
          const int need = (1 << span) - 1;
          if ((same(src0) & same(src1) & need) == need) {
            if (t != 0) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), tv);
            x += 3;
            u += 3 * du;
            continue;
          }
        }
      }
#endif
      const int uc = std::min(u, uLast + 65535);
      const int c = uc >> 16;
      const int wx = (uc >> 9) & 127;
      std::uint64_t top, bottom;
      std::memcpy(&top, src0 + c, 8);
      std::memcpy(&bottom, src1 + c, 8);
      // Inside a flat stretch all four are the same: that pixel, faded.
      if (top == bottom && static_cast<std::uint32_t>(top) == static_cast<std::uint32_t>(top >> 32)) {
        const std::uint32_t t = static_cast<std::uint32_t>(top);
        if (t == 0) continue;
        if (fade == 256 && (t >> 24) == 255) {
          row[x] = t;
          continue;
        }
      } else if ((top | bottom) == 0) {
        continue;
      }
#if defined(__SSE2__)
      const __m128i t16 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src0 + c)), zero);
      const __m128i b16 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src1 + c)), zero);
      // Down, then across, in 7-bit steps; then the opacity.
      const __m128i mid = _mm_add_epi16(t16, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b16, t16), _mm_set1_epi16(static_cast<short>(wy))), 7));
      const __m128i right = _mm_srli_si128(mid, 8);
      __m128i s = _mm_add_epi16(mid, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(right, mid), _mm_set1_epi16(static_cast<short>(wx))), 7));
      if (fade < 256) s = _mm_srli_epi16(_mm_mullo_epi16(s, fadeLanes), 8);
      s = _mm_min_epi16(_mm_max_epi16(s, zero), full);
      if (_mm_extract_epi16(s, 3) == 0) continue;
      row[x] = over(s, row[x]);
#else
      const std::uint32_t t00 = static_cast<std::uint32_t>(top), t01 = static_cast<std::uint32_t>(top >> 32);
      const std::uint32_t t10 = static_cast<std::uint32_t>(bottom), t11 = static_cast<std::uint32_t>(bottom >> 32);
      int ch[4];
      for (int i = 0; i < 4; ++i) {
        const int sh = 8 * i;
        const int q00 = static_cast<int>((t00 >> sh) & 255), q01 = static_cast<int>((t01 >> sh) & 255);
        const int q10 = static_cast<int>((t10 >> sh) & 255), q11 = static_cast<int>((t11 >> sh) & 255);
        const int l = q00 + (((q10 - q00) * wy) >> 7), r = q01 + (((q11 - q01) * wy) >> 7);
        ch[i] = std::clamp(((l + (((r - l) * wx) >> 7)) * fade) >> 8, 0, 255);
      }
      const int sa = ch[3];
      if (sa == 0) continue;
      const std::uint32_t dpx = row[x];
      std::uint32_t out = 0;
      for (int i = 0; i < 4; ++i) {
        const int dch = static_cast<int>((dpx >> (8 * i)) & 255);
        const int t = dch * (255 - sa) + 128;
        out |= static_cast<std::uint32_t>(std::min(255, ch[i] + ((t + (t >> 8)) >> 8))) << (8 * i);
      }
      row[x] = out;
#endif
    }
  }
}

}  // namespace

void compositeScaledPixels(PixelView v, PixelView p, std::span<const std::pair<int, int>> rows, float scale,
                           Vec2 offset, float opacity) {
  layScaled<false>(v, p, rows, scale, offset, opacity);
}

void compositeScaledPixelsByFours(PixelView v, PixelView p, std::span<const std::pair<int, int>> rows, float scale,
                                  Vec2 offset, float opacity) {
  layScaled<true>(v, p, rows, scale, offset, opacity);
}

}  // namespace pf
