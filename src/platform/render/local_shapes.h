#pragma once
// Outlines made in an object's local plane (local units, y up) and carried to output pixels
// through its placement, ready for the fills and strokes of shapes.h.
#include <span>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/placement.h"

namespace pf::local {

std::vector<Vec2> map(const Affine2& at, std::span<const Vec2> points);
/// A circle with as many corners as its size on the output needs.
std::vector<Vec2> circle(const Affine2& at, Vec2 center, float radius);
/// An open arc from `fromRadians` to `toRadians`, counter-clockwise in local space for a rising angle.
std::vector<Vec2> arc(const Affine2& at, Vec2 center, float radius, float fromRadians, float toRadians);
/// A rectangle from `min` to `max`, corners rounded by `radius` (0: sharp).
std::vector<Vec2> rect(const Affine2& at, Vec2 min, Vec2 max, float radius = 0);
/// A rectangle of `length` by `width` centred on `center`, its length along `angleRadians`.
std::vector<Vec2> bar(const Affine2& at, Vec2 center, float length, float width, float angleRadians);

}  // namespace pf::local
