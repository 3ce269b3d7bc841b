#pragma once
// Colours as the drawing hands them to the screen: 8 bits a channel, straight alpha, with the
// few colour operations the drawn shapes need (shading wood, tinting metal, fading).
#include <algorithm>
#include <cstdint>

#include "platform/math/vec.h"

namespace pf {

/// Same layout as the screen's colour records: r, g, b, a bytes in that order.
struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Rgba8&) const = default;
};

constexpr std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

constexpr Rgba8 toRgba8(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

/// A colour from 0xRRGGBB, opaque.
constexpr Color hexColor(std::uint32_t rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

/// Brighter (factor > 1) or darker (< 1); alpha kept.
constexpr Color shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

/// The same colour with its alpha multiplied.
constexpr Color faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

/// Channel by channel product (a tint over a natural colour).
constexpr Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Perceived brightness, 0..1.
constexpr float luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

/// Drained of colour, as an unusable control is shown: mostly grey, a little lighter.
constexpr Color greyed(Color c) {
  const float l = luminance(c) * 0.8f + 0.12f;
  return lerp(c, Color{l, l, l, c.a}, 0.85f);
}

/// Whether a colour is the untouched default (opaque white): "draw in your own colours".
constexpr bool isPlainWhite(Color c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f; }

}  // namespace pf
