// A playing particle effect: every particle flies from the effect's object with its own velocity,
// pulled down by gravity, and fades over its life. Sparks are short bright streaks, a blast is
// glowing puffs, confetti flutters as turning paper slips and dust drifts in soft specks.
#include <cmath>
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/render/local_shapes.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"
#include "platform/scene/object.h"

namespace pf {
namespace {

struct Motion {
  float gravity;  ///< metres per second squared, downwards
  float drag;     ///< per second; 0 for none
};

Motion motionOf(ParticleStyle style) {
  switch (style) {
    case ParticleStyle::Sparks: return {9, 0};
    case ParticleStyle::Blast: return {4, 1.5f};
    case ParticleStyle::Confetti: return {3, 2.2f};
    case ParticleStyle::Dust: return {-0.3f, 1.5f};
  }
  return {9, 0};
}

// The colours of an effect left white: sparks and blasts glow from pale to deep gold.
constexpr Color kGlowPale = hexColor(0xfff0b0);
constexpr Color kGlowDeep = hexColor(0xf5c542);
constexpr Color kConfetti[5] = {hexColor(0xf5c542), hexColor(0xe0564a), hexColor(0x4fbf6a), hexColor(0x4aa3e0),
                                hexColor(0xef7fb6)};

// How far a particle has gone after `t` seconds at `speed` slowed by `drag`, per unit of speed.
float travelled(float t, float drag) { return drag > 0 ? (1 - std::exp(-drag * t)) / drag : t; }

}  // namespace

void drawParticles(WorldPaint& paint, const ParticleSystem& effect) {
  const Object& o = effect.gameObject();
  const float t = effect.secondsPlayed();
  const Motion m = motionOf(effect.style);
  const Vec3 origin = o.position();
  const Vec3 at0 = paint.view.project(origin);
  if (!paint.view.visible(at0.z)) return;
  const Vec3 unit = paint.view.project(origin + Vec3{1, 0, 0});
  const float scale0 = std::fabs(unit.x - at0.x);  // output pixels per world unit at the effect's depth
  const bool natural = isPlainWhite(effect.color);
  const float alpha = effect.color.a;
  const float along = travelled(t, m.drag);
  Batch& b = paint.surface.batch();
  const auto& particles = effect.particles();
  for (std::size_t i = 0; i < particles.size(); ++i) {
    const Particle& p = particles[i];
    if (p.life <= 0 || t >= p.life) continue;
    const float k = t / p.life;
    const Vec3 shift = o.rotation().rotate(p.velocity * along) + Vec3{0, -0.5f * m.gravity * t * t, 0};
    const Vec3 s = paint.view.project(origin + shift);
    if (!paint.view.visible(s.z)) continue;
    const float px = scale0 * at0.z / s.z;
    const Vec2 c{s.x, s.y};
    const float fi = static_cast<float>(i);
    switch (effect.style) {
      case ParticleStyle::Sparks: {
        // A streak along the way the spark is going, over the last fraction of a second.
        const Vec3 back = paint.view.project(origin + shift - o.rotation().rotate(p.velocity) * 0.035f +
                                             Vec3{0, m.gravity * 0.035f * t, 0});
        const Color hot = natural ? lerp(kGlowPale, kGlowDeep, k) : effect.color;
        const float width = std::max(1.2f, p.size * px);
        const Vec2 tail{back.x, back.y};
        shapes::strokeLine(b, tail, c, width, toRgba8(faded(hot, alpha * (1 - k * k))), 1.2f);
        break;
      }
      case ParticleStyle::Blast: {
        const Color glow = natural ? lerp(kGlowPale, hexColor(0xf08a3c), std::fmod(fi * 0.37f, 1.0f)) : effect.color;
        const float r = std::max(1.5f, p.size * px * (0.6f + 1.2f * k));
        shapes::fillCircle(b, c, r, toRgba8(faded(glow, alpha * std::pow(1 - k, 1.5f))), r * 0.6f);
        break;
      }
      case ParticleStyle::Confetti: {
        const Color paper = natural ? kConfetti[i % 5] : effect.color;
        const float size = std::max(2.0f, p.size * px * 1.4f);
        const float spin = fi * 1.7f + t * (3 + static_cast<float>(i % 5)) * 2;
        const float flip = 0.25f + 0.75f * std::fabs(std::cos(t * 7 + fi));
        const Affine2 slip{c, {size, 0}, {0, size}};
        const float fade = k > 0.8f ? (1 - k) / 0.2f : 1;
        shapes::fillConvex(b, local::bar(slip, {0, 0}, 1, 0.55f * flip, spin), toRgba8(faded(paper, alpha * fade)), 1);
        break;
      }
      case ParticleStyle::Dust: {
        const Color mote = natural ? hexColor(0xe2d3b4) : effect.color;
        const float r = std::max(1.5f, p.size * px * (0.5f + k));
        shapes::fillCircle(b, c, r, toRgba8(faded(mote, alpha * 0.35f * (1 - k))), r);
        break;
      }
    }
  }
}

}  // namespace pf
