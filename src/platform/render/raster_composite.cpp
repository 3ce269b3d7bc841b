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

// Walks the rows where picture `p` lies over view `v`: for each, the view's row `y`, the
// picture's row `py` and the picture's columns [from, to) to lay there, only the part of the
// row that holds anything when `rows` says which (rows with nothing to lay are skipped).
template <class LayRow>
void forEachOverlapRow(PixelView v, PixelView p, std::span<const std::pair<int, int>> rows, LayRow&& lay) {
  // The overlap, in the view's pixels.
  const int x0 = std::max(0, p.x - v.x), y0 = std::max(0, p.y - v.y);
  const int x1 = std::min(v.width, p.x - v.x + p.width), y1 = std::min(v.height, p.y - v.y + p.height);
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    const int py = y + v.y - p.y;
    int from = x0 + v.x - p.x, to = x1 + v.x - p.x;
    if (static_cast<std::size_t>(py) < rows.size()) {
      from = std::max(from, rows[static_cast<std::size_t>(py)].first);
      to = std::min(to, rows[static_cast<std::size_t>(py)].second);
    }
    if (from < to) lay(y, py, from, to);
  }
}

}  // namespace

void compositePixels(PixelView v, PixelView p, std::span<const std::pair<int, int>> rows) {
  if (!v.pixels || !p.pixels) return;
  forEachOverlapRow(v, p, rows, [&](int y, int py, int from, int to) {
    spanComposite(rowOf(v, y) + (from + p.x - v.x), rowOf(p, py) + from, to - from);
  });
}

void compositePixels(PixelView v, PixelView p, std::span<const std::pair<int, int>> rows, const PlainStretches& plain) {
  if (!v.pixels || !p.pixels) return;
  if (plain.rowStart.size() != static_cast<std::size_t>(p.height) + 1) {
    compositePixels(v, p, rows);
    return;
  }
  forEachOverlapRow(v, p, rows, [&](int y, int py, int from, int to) {
    // Picture column c lands on view column c + shift.
    std::uint32_t* const out = rowOf(v, y);
    const int shift = p.x - v.x;
    const std::uint32_t* const src = rowOf(p, py);
    // The row is laid in groups of four from `from` on, as spanComposite lays it; whole groups
    // inside a stretch of one kind come out as the picture's pixels (opaque) or the frame's
    // (clear) whatever they are, so they are copied or passed over. The rest goes through
    // spanComposite from a group's start, so its groups and its last few pixels stay the same.
    const int groupsEnd = from + (to - from) / 4 * 4;
    int at = from;
    const std::uint32_t first = plain.rowStart[static_cast<std::size_t>(py)];
    const std::uint32_t last = plain.rowStart[static_cast<std::size_t>(py) + 1];
    for (std::uint32_t i = first; i < last; ++i) {
      const PlainStretches::Stretch& s = plain.stretches[i];
      const int g0 = std::max(at, from + (std::max(s.begin, from) - from + 3) / 4 * 4);
      const int g1 = std::min(groupsEnd, from + (std::min(s.end, to) - from) / 4 * 4);
      if (g1 <= g0) continue;
      if (g0 > at) spanComposite(out + (at + shift), src + at, g0 - at);
      if (s.opaque) std::copy(src + g0, src + g1, out + (g0 + shift));
      at = g1;
    }
    if (at < to) spanComposite(out + (at + shift), src + at, to - at);
  });
}

PlainStretches plainStretches(PixelView p) {
  // Shorter stretches are not worth a jump.
  constexpr int kLeast = 16;
  PlainStretches out;
  out.rowStart.reserve(static_cast<std::size_t>(std::max(0, p.height)) + 1);
  for (int y = 0; y < p.height; ++y) {
    out.rowStart.push_back(static_cast<std::uint32_t>(out.stretches.size()));
    const std::uint32_t* row = rowOf(p, y);
    for (int x = 0; x < p.width;) {
      const std::uint32_t px = row[x];
      const bool clear = px == 0, opaque = (px >> 24) == 255;
      int e = x + 1;
      if (clear) {
        while (e < p.width && row[e] == 0) ++e;
      } else if (opaque) {
        while (e < p.width && (row[e] >> 24) == 255) ++e;
      }
      if ((clear || opaque) && e - x >= kLeast) out.stretches.push_back({x, e, opaque});
      x = e;
    }
  }
  out.rowStart.push_back(static_cast<std::uint32_t>(out.stretches.size()));
  return out;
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
