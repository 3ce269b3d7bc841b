/*
 * Runs the plays of one particle effect. play() copies the loop flag, clock choice and duration,
 * then lays out the particles from a fresh seed. isPlaying() and secondsPlayed() measure against
 * those copies, so changing the public fields during a play has no effect before the next play().
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <limits>

#include "platform/engine.h"
#include "platform/particles/particle_layout.h"
#include "platform/scene/object.h"
#include "platform/timing/duration.h"

namespace pf {

void ParticleSystem::fields(FieldVisitor& v) {
  field(v, "duration", duration);
  field(v, "loop", loop);
  field(v, "playOnAwake", playOnAwake);
  field(v, "useRealTime", useRealTime);
  field(v, "color", color);
  field(v, "style", style);
  field(v, "count", count);
}

void ParticleSystem::onAwake() {
  if (playOnAwake) play();
}

Ticks ParticleSystem::now() const {
  const Time& t = Engine::current().time();
  return realTimeAtPlay_ ? t.realNowTicks() : t.scaledNowTicks();
}

void ParticleSystem::play() {
  if (count > kMaxParticles)
    Engine::current().log().warning("Particle effect on '{}' asks for {} particles; it makes {}", gameObject().name(),
                                    count, kMaxParticles);
  played_ = true;
  stopped_ = false;
  ++plays_;
  loopAtPlay_ = loop;
  realTimeAtPlay_ = useRealTime;
  durationTicks_ = durationTicks(duration);
  // Comes after realTimeAtPlay_ is set, because now() picks its clock by that flag; otherwise the
  // start could be read from the previous play's clock.
  startTicks_ = now();
  // Drawn even for a count of 0.
  const auto seed = static_cast<std::uint64_t>(Engine::current().random().rangeInt(0, std::numeric_limits<int>::max()));
  particles_ = makeParticleLayout(style, std::clamp(count, 0, kMaxParticles), duration, seed);
}

void ParticleSystem::stop() { stopped_ = true; }

bool ParticleSystem::isPlaying() const {
  if (!played_ || stopped_) return false;
  return loopAtPlay_ || now() - startTicks_ < durationTicks_;
}

float ParticleSystem::secondsPlayed() const {
  return played_ ? static_cast<float>(ticksToSeconds(now() - startTicks_)) : 0.0f;
}

}  // namespace pf
