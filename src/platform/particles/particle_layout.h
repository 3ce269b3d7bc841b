#pragma once
// The particles of one play of an effect, made from a seed: the same seed, style, count and
// duration always give the same particles, so a replayed run draws the same bursts.
#include <cstdint>
#include <vector>

#include "platform/particles/particle_system.h"

namespace pf {

/// `count` particles (none when count <= 0) shaped by `style`: sparks fly fast and small in every
/// direction, a blast is bigger and faster, confetti goes upwards and lasts, dust drifts slowly
/// and stays low. Lives are fractions of `durationSeconds` (seconds; negative counts as 0).
std::vector<Particle> makeParticleLayout(ParticleStyle style, int count, float durationSeconds, std::uint64_t seed);

}  // namespace pf
