// Kept pictures laid over the frame: premultiplied colour over premultiplied colour.
#include <vector>

#include "platform/render/raster.h"
#include "platform/render/raster_common.h"

namespace pf {
namespace {

using namespace raster;

// A row of premultiplied picture pixels over a row of the frame.
void spanComposite(std::uint32_t* row, const std::uint32_t* src, int n) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), round = _mm_set1_epi16(128);
  auto half = [&](__m128i d16, __m128i s16) {
    __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a)), round);
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    return _mm_add_epi16(s16, t);
  };
  const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
  for (; x + 4 <= n; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    // Four clear pixels leave the frame as it is; four opaque ones replace it.
    const __m128i a = _mm_and_si128(s, alphas);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphas)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i lo = half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < n; ++x) {
    const std::uint32_t s = src[x], sa = s >> 24;
    if (sa == 0) continue;
    if (sa == 255) {
      row[x] = s;
      continue;
    }
    const std::uint32_t d = row[x], ia = 255 - sa;
    row[x] = s + (div255x2((d & 0xff00ffu) * ia) | (div255x2(((d >> 8) & 0xff00ffu) * ia) << 8));
  }
}

}  // namespace

void compositePixels(PixelView v, PixelView p, std::span<const std::pair<int, int>> rows) {
  if (!v.pixels || !p.pixels) return;
  // The overlap, in the view's pixels.
  const int x0 = std::max(0, p.x - v.x), y0 = std::max(0, p.y - v.y);
  const int x1 = std::min(v.width, p.x - v.x + p.width), y1 = std::min(v.height, p.y - v.y + p.height);
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    const int py = y + v.y - p.y;
    // Only the part of the picture's row that holds anything, when the caller knows it.
    int from = x0 + v.x - p.x, to = x1 + v.x - p.x;
    if (static_cast<std::size_t>(py) < rows.size()) {
      from = std::max(from, rows[static_cast<std::size_t>(py)].first);
      to = std::min(to, rows[static_cast<std::size_t>(py)].second);
    }
    if (from < to) spanComposite(rowOf(v, y) + (from + p.x - v.x), rowOf(p, py) + from, to - from);
  }
}

std::vector<std::pair<int, int>> usedColumns(PixelView p) {
  std::vector<std::pair<int, int>> out(static_cast<std::size_t>(std::max(0, p.height)), {0, 0});
  for (int y = 0; y < p.height; ++y) {
    const std::uint32_t* row = rowOf(p, y);
    int a = 0, b = p.width;
    while (a < b && row[a] == 0) ++a;
    while (b > a && row[b - 1] == 0) --b;
    out[static_cast<std::size_t>(y)] = {a, b};
  }
  return out;
}

}  // namespace pf
