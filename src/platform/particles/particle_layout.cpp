#include "platform/particles/particle_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/random/random.h"

namespace pf {

namespace {

struct Shape {
  float speedMin, speedMax;  // metres per second
  float sizeMin, sizeMax;    // metres
  float lifeMin, lifeMax;    // fractions of the effect's duration
  bool upwards;              // only the upper half of the directions
  float flatten;             // scale of the vertical part of a direction (1: round burst)
};

Shape shapeOf(ParticleStyle style) {
  switch (style) {
    case ParticleStyle::Sparks:
      return {2.0f, 5.0f, 0.02f, 0.06f, 0.3f, 0.8f, false, 1.0f};
    case ParticleStyle::Blast:
      return {4.0f, 8.0f, 0.08f, 0.2f, 0.5f, 1.0f, false, 1.0f};
    case ParticleStyle::Confetti:
      return {3.0f, 6.0f, 0.05f, 0.1f, 0.7f, 1.0f, true, 1.0f};
    case ParticleStyle::Dust:
      return {0.2f, 0.8f, 0.1f, 0.3f, 0.6f, 1.0f, false, 0.2f};
  }
  return shapeOf(ParticleStyle::Sparks);
}

}  // namespace

std::vector<Particle> makeParticleLayout(ParticleStyle style, int count, float durationSeconds, std::uint64_t seed) {
  std::vector<Particle> out;
  if (count <= 0) return out;
  const Shape s = shapeOf(style);
  const float duration = durationSeconds > 0 ? durationSeconds : 0.0f;
  // A source of its own: the layout's draws never shift the game's random sequence.
  Random draw(seed);
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // A direction spread evenly over the sphere: height uniform in [-1, 1], then an angle round.
    float y = draw.range(-1.0f, 1.0f);
    if (s.upwards) y = std::fabs(y);
    const float angle = draw.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const Vec3 direction = Vec3{ring * std::cos(angle), y * s.flatten, ring * std::sin(angle)}.normalized();
    const float speed = draw.range(s.speedMin, s.speedMax);
    const float size = draw.range(s.sizeMin, s.sizeMax);
    const float life = draw.range(s.lifeMin, s.lifeMax) * duration;
    out.push_back({direction * speed, size, life});
  }
  return out;
}

}  // namespace pf
