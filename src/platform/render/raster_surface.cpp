#include "platform/render/raster_surface.h"

#include <algorithm>
#include <cmath>

namespace pf {

Vec2 RasterSurface::size() const {
  const PixelView v = pixels();
  return {static_cast<float>(v.width), static_cast<float>(v.height)};
}

void RasterSurface::clear(Rgba8 color) {
  batch_.clear();
  clearPixels(pixels(), color);
}

std::vector<std::uint32_t> RasterSurface::readPixels() const {
  const PixelView v = pixels();
  std::vector<std::uint32_t> out(static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height));
  for (int y = 0; y < v.height; ++y)
    std::copy_n(v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride, v.width,
                out.data() + static_cast<std::ptrdiff_t>(y) * v.width);
  return out;
}

PixelView RasterSurface::target() const {
  if (drawingMoving_) return drawingMoving_->view();
  return drawingKept_ ? drawingKept_->view() : pixels();
}

void RasterSurface::flush() {
  if (batch_.empty()) return;
  if (drawingMoving_) batch_.scale(drawingMoving_->oversize, drawingMoving_->origin * -drawingMoving_->oversize);
  // Only the frame's own pixels are left alone under what covers them.
  rasterize(target(), batch_, drawingMoving_ || drawingKept_ ? shapes::Rect{} : hidden_);
  batch_.clear();
}

void RasterSurface::hideUnder(shapes::Rect rect) {
  flush();
  hidden_ = rect;
}

void RasterSurface::fillRect(shapes::Rect rect, Rgba8 color) {
  flush();
  if (drawingMoving_) {
    const float k = drawingMoving_->oversize;
    const Vec2 at = drawingMoving_->toPicture({rect.x, rect.y});
    rect = {at.x, at.y, rect.w * k, rect.h * k};
  }
  fillRectPixels(target(), rect, color);
}

void RasterSurface::ring(Vec2 center, float outer, float inner, Rgba8 color, float softness, Disc skip) {
  flush();
  if (drawingMoving_) {
    const float k = drawingMoving_->oversize;
    center = drawingMoving_->toPicture(center);
    outer *= k;
    inner *= k;
    softness *= k;
    skip = {drawingMoving_->toPicture(skip.center), skip.radius * k};
  }
  fillRingPixels(target(), center, outer, inner, color, softness, skip);
}

void RasterSurface::polygons(std::span<const std::vector<Vec2>> rings, Rgba8 color) {
  flush();
  if (drawingMoving_) {
    std::vector<std::vector<Vec2>> moved(rings.begin(), rings.end());
    for (auto& r : moved)
      for (Vec2& p : r) p = drawingMoving_->toPicture(p);
    fillPolygonsPixels(target(), moved, color);
    return;
  }
  fillPolygonsPixels(target(), rings, color);
}

namespace {

// The uniform scale and shift that take the points `from` nearest to `to` (least squares), and
// the largest distance left between them, output pixels.
struct Fit {
  float scale = 0;
  Vec2 shift;
  float worst = 1e30f;
};

Fit fitScaleShift(std::span<const Vec2> from, std::span<const Vec2> to) {
  Fit f;
  if (from.size() != to.size() || from.size() < 2) return f;
  Vec2 ca{}, cb{};
  for (std::size_t i = 0; i < from.size(); ++i) {
    ca = ca + from[i];
    cb = cb + to[i];
  }
  const float n = static_cast<float>(from.size());
  ca = ca * (1 / n);
  cb = cb * (1 / n);
  float num = 0, den = 0;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const Vec2 a = from[i] - ca, b = to[i] - cb;
    num += a.x * b.x + a.y * b.y;
    den += a.x * a.x + a.y * a.y;
  }
  if (!(den > 1e-6f) || !(num > 0)) return f;
  f.scale = num / den;
  f.shift = cb - ca * f.scale;
  f.worst = 0;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const Vec2 d = from[i] * f.scale + f.shift - to[i];
    f.worst = std::max(f.worst, std::sqrt(d.x * d.x + d.y * d.y));
  }
  return f;
}

// The part of `r` inside [lo, hi].
shapes::Rect clipped(shapes::Rect r, Vec2 lo, Vec2 hi) {
  const float x0 = std::max(r.x, lo.x), y0 = std::max(r.y, lo.y);
  const float x1 = std::min(r.x + r.w, hi.x), y1 = std::min(r.y + r.h, hi.y);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The anchors may stray this far from where the picture's scale and shift put them (output
// pixels) before the picture no longer stands for the thing.
constexpr float kAnchorSlack = 0.35f;

}  // namespace

Surface::MovingPicture RasterSurface::beginMoving(std::uint64_t id, std::uint64_t look, std::span<const Vec2> anchors,
                                                  shapes::Rect bounds, float opacity) {
  flush();
  if (drawingKept_) endKept();
  if (drawingMoving_) endMoving();
  const PixelView frame = pixels();
  const Vec2 out{static_cast<float>(frame.width), static_cast<float>(frame.height)};
  const shapes::Rect shown = clipped(bounds, {0, 0}, out);
  if (!(shown.w > 0 && shown.h > 0) || anchors.size() < 2) return MovingPicture::Direct;
  Moving& m = moving_[id];
  m.lastUsed = frames_;
  if (m.look == look && !m.pixels.empty()) {
    const Fit fit = fitScaleShift(m.anchors, anchors);
    const float shows = fit.scale / m.oversize;  // output pixels per picture pixel now
    // What shows of the thing now, back in the frame it was drawn in, must lie in the picture.
    const Vec2 lo = (Vec2{shown.x, shown.y} - fit.shift) * (1 / fit.scale);
    const Vec2 hi = (Vec2{shown.x + shown.w, shown.y + shown.h} - fit.shift) * (1 / fit.scale);
    const Vec2 picLo = m.toPicture(lo), picHi = m.toPicture(hi);
    const bool inside = picLo.x >= -0.5f && picLo.y >= -0.5f && picHi.x <= static_cast<float>(m.w) + 0.5f &&
                        picHi.y <= static_cast<float>(m.h) + 0.5f;
    if (fit.worst <= kAnchorSlack && shows <= kMovingLargest && shows >= kMovingSmallest && inside) {
      compositeScaledPixels(frame, m.view(), m.rows, shows, m.origin * fit.scale + fit.shift, opacity);
      return MovingPicture::Laid;
    }
    // A picture dropped the frame after it was drawn does not pay: the thing changes more
    // than by moving and growing (its parts shift against each other). Straight into the frame
    // for a while.
    if (m.drawnAt + 1 == frames_) m.directUntil = frames_ + 30;
  }
  if (frames_ < m.directUntil) return MovingPicture::Direct;
  // The picture holds what shows of the thing and a margin round the output for where the
  // camera goes next, in pixels `kMovingOversize` times smaller than its own.
  const Vec2 margin = out * 0.1f;
  const shapes::Rect held = clipped(bounds, Vec2{} - margin, out + margin);
  const float k = kMovingOversize;
  const int w = static_cast<int>(std::ceil(held.w * k)) + 2, h = static_cast<int>(std::ceil(held.h * k)) + 2;
  if (!(held.w > 0 && held.h > 0) || static_cast<double>(w) * h > 4.0 * out.x * out.y) return MovingPicture::Direct;
  m.look = look;
  m.w = w;
  m.h = h;
  m.origin = Vec2{held.x, held.y} - Vec2{1, 1} * (1 / k);
  m.oversize = k;
  m.anchors.assign(anchors.begin(), anchors.end());
  m.opacity = opacity;
  m.drawnAt = frames_;
  m.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) + 8, 0u);  // room to read past
  drawingMoving_ = &m;
  ++movingDrawn_;
  return MovingPicture::DrawNow;
}

void RasterSurface::endMoving() {
  if (!drawingMoving_) return;
  flush();
  Moving* m = drawingMoving_;
  drawingMoving_ = nullptr;
  m->rows = usedColumns(m->view());
  compositeScaledPixels(pixels(), m->view(), m->rows, 1 / m->oversize, m->origin, m->opacity);
}

bool RasterSurface::beginKept(std::uint64_t id, std::uint64_t key, shapes::Rect bounds) {
  flush();
  if (drawingMoving_) endMoving();
  if (drawingKept_) endKept();  // not nested: the one before ends here
  const PixelView frame = pixels();
  // The picture covers the bounds in whole pixels, cut to the frame.
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x))), y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
  const int x1 = std::min(frame.width, static_cast<int>(std::ceil(bounds.x + bounds.w)));
  const int y1 = std::min(frame.height, static_cast<int>(std::ceil(bounds.y + bounds.h)));
  Kept& k = kept_[id];
  k.lastUsed = frames_;
  if (x0 >= x1 || y0 >= y1) {
    // Off the frame: nothing to keep, and nothing of it shows.
    k.key = 0;
    k.w = k.h = 0;
    return false;
  }
  if (k.key == key && k.w > 0 && k.x == x0 && k.y == y0 && k.w == x1 - x0 && k.h == y1 - y0) {
    if (k.plain.rowStart.empty()) k.plain = plainStretches(k.view());
    compositePixels(frame, k.view(), k.rows, k.plain);
    return false;
  }
  k.key = key;
  k.plain = {};
  k.x = x0;
  k.y = y0;
  k.w = x1 - x0;
  k.h = y1 - y0;
  k.pixels.assign(static_cast<std::size_t>(k.w) * static_cast<std::size_t>(k.h), 0u);
  drawingKept_ = &k;
  return true;
}

void RasterSurface::endKept() {
  if (!drawingKept_) return;
  flush();
  Kept* k = drawingKept_;
  drawingKept_ = nullptr;
  k->rows = usedColumns(k->view());
  compositePixels(pixels(), k->view(), k->rows);
}

void RasterSurface::endFrame() {
  flush();
  hidden_ = {};
  if (drawingKept_) endKept();
  if (drawingMoving_) endMoving();
  ++frames_;
  // Pictures of things that moved or went away are dropped after a frame without use.
  std::erase_if(kept_, [&](const auto& kv) { return frames_ - kv.second.lastUsed > 1; });
  std::erase_if(moving_, [&](const auto& kv) { return frames_ - kv.second.lastUsed > 1; });
}

bool RasterSurface::beginBackdrop(std::uint64_t key) {
  flush();
  const PixelView v = pixels();
  const bool changed = key != askedKey_;
  const bool changedBefore = backdropChanged_;
  askedKey_ = key;
  backdropChanged_ = changed;
  if (!backdrop_.empty() && key == backdropKey_ && v.width == backdropW_ && v.height == backdropH_) {
    for (int y = 0; y < v.height; ++y)
      std::copy_n(backdrop_.data() + static_cast<std::ptrdiff_t>(y) * v.width, v.width,
                  v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride);
    return false;
  }
  // A backdrop that changes frame after frame (the board flying with the camera) is not copied
  // each time: the copy would never be laid. The copy kept before stays good for its own key.
  keepBackdrop_ = !(changed && changedBefore);
  drawingBackdrop_ = true;
  return true;
}

bool RasterSurface::Layer::lay(std::uint64_t k, PixelView frame) const {
  if (pixels.empty() || k != key || frame.width != w || frame.height != h) return false;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* from = pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
    std::uint32_t* to = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
    if (flatRows[static_cast<std::size_t>(y)]) {
      std::fill_n(to, w, from[0]);
    } else {
      std::copy_n(from, w, to);
    }
  }
  return true;
}

void RasterSurface::Layer::keep(std::uint64_t k, PixelView frame) {
  key = k;
  w = frame.width;
  h = frame.height;
  pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  flatRows.assign(static_cast<std::size_t>(h), 0);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* from = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
    std::copy_n(from, w, pixels.data() + static_cast<std::ptrdiff_t>(y) * w);
    flatRows[static_cast<std::size_t>(y)] = w > 0 && std::all_of(from, from + w, [&](std::uint32_t p) { return p == from[0]; });
  }
}

bool RasterSurface::beginUnderlay(std::uint64_t key) {
  flush();
  if (underlay_.lay(key, pixels())) return false;
  underlayKey_ = key;
  drawingUnderlay_ = true;
  return true;
}

void RasterSurface::endUnderlay() {
  flush();
  if (!drawingUnderlay_) return;
  drawingUnderlay_ = false;
  // The underlay is the first thing on the frame: the frame so far is the underlay.
  underlay_.keep(underlayKey_, pixels());
}

void RasterSurface::endBackdrop() {
  flush();
  if (!drawingBackdrop_) return;
  drawingBackdrop_ = false;
  if (!keepBackdrop_) return;
  backdropKey_ = askedKey_;
  // The backdrop is the first thing on a cleared frame: the frame so far is the backdrop.
  const PixelView v = pixels();
  backdropW_ = v.width;
  backdropH_ = v.height;
  backdrop_.resize(static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height));
  for (int y = 0; y < v.height; ++y)
    std::copy_n(v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride, v.width,
                backdrop_.data() + static_cast<std::ptrdiff_t>(y) * v.width);
}

}  // namespace pf
