#pragma once
// A top-to-bottom gradient across a large convex shape (the sky, a hillside, a field of grass),
// laid as horizontal bands of one colour each: the rasteriser fills a band of one colour many
// times faster than it blends colours across a triangle, and at a few pixels a band no step
// shows.
#include <span>

#include "platform/math/vec.h"
#include "platform/render/batch.h"
#include "platform/render/rgba.h"

namespace pf::shapes {

/// Fills the convex polygon (output pixels) from `top` at its highest point to `bottom` at its
/// lowest, in bands about `bandPixels` tall, edges hard (stroke the outline for a smooth one).
void fillConvexBands(Batch& batch, std::span<const Vec2> polygon, Rgba8 top, Rgba8 bottom, float bandPixels = 6);

}  // namespace pf::shapes
