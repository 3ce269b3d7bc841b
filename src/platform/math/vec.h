/*
 * Component-wise arithmetic for points, directions and colours, with no shared state. A default
 * vector is zero, a default Color opaque white.
 */
#pragma once
// Small value types for positions and directions. World units are metres; the game's plane sits
// around the origin and the camera looks down +z.
#include <cmath>

namespace pf {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Exact comparison without tolerance: results computed in different ways may differ in the last
  // bit.
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // Does not test for zero; normalized() checks the length before dividing.
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  /// Component-wise product (scales).
  constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  // Order matters, swapping the operands flips the sign: (1, 0, 0) cross (0, 1, 0) is (0, 0, 1).
  constexpr Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  float length() const { return std::sqrt(dot(*this)); }
  // A zero vector stays zero instead of becoming NaN.
  Vec3 normalized() const { float l = length(); return l > 0 ? *this / l : Vec3{}; }
};

inline constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// t is not clamped: from 0 to 10, t = 1.5 gives 15.
inline constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }

/// Colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

// Alpha is blended like the other channels and doesn't weight them. With t outside 0..1 a channel
// can leave its range.
inline constexpr Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace pf
