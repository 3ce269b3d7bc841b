#pragma once
// A particle effect on a scene object: sparks, a blast, confetti or dust. Nothing is simulated yet: each play keeps its start time and a particle layout drawn
// from the game's seeded random source, so the renderer can draw the same burst every run.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/time/ticks.h"

namespace pf {

/// What an effect looks like when drawn. Scene files write the lower-case names.
enum class ParticleStyle { Sparks, Blast, Confetti, Dust };

inline std::span<const std::string_view> enumNames(ParticleStyle) {
  static constexpr std::array<std::string_view, 4> names{"sparks", "blast", "confetti", "dust"};
  return names;
}

/// One particle of a play, as launched from the effect's object.
struct Particle {
  Vec3 velocity;  ///< metres per second, in the object's space
  float size;     ///< metres across
  float life;     ///< seconds it lasts after the play starts, at most the effect's duration
};

class ParticleSystem final : public Component {
 public:
  /// Most particles one play makes, whatever `count` says.
  static constexpr int kMaxParticles = 1000;

  /// Length of one play in seconds (scaled time, or real time with useRealTime).
  float duration = 1;
  /// Plays until stop() instead of ending after `duration`.
  bool loop = false;
  /// Plays when its object wakes (also each copy made from a template).
  bool playOnAwake = false;
  /// Counts real time, so the effect runs on while the game is paused (time scale 0).
  bool useRealTime = false;
  Color color;
  ParticleStyle style = ParticleStyle::Sparks;
  /// Particles per play (0 to kMaxParticles).
  int count = 20;

  void fields(FieldVisitor& v) override;
  void onAwake() override;

  /// Starts a play now, or starts it again from the beginning. Takes one draw from the game's
  /// random source for the new layout. Writes nothing to the trace.
  void play();
  /// Ends the play now (the layout stays for a renderer that fades it out).
  void stop();
  /// From play() until `duration` seconds have passed on the effect's clock (never ending with
  /// `loop`), unless stopped. Duration and loop count as they were at play(). A zero duration
  /// without loop is over at once.
  bool isPlaying() const;

  /// The effect's clock (real or scaled time, in ticks since start) when the last play began;
  /// 0 before the first play.
  Ticks startTicks() const { return startTicks_; }
  /// Seconds on the effect's clock since the last play began (0 before the first play).
  float secondsPlayed() const;
  /// The particles of the last play (empty before the first play).
  const std::vector<Particle>& particles() const { return particles_; }
  /// How many times play() was called.
  int playCount() const { return plays_; }

 private:
  Ticks now() const;

  bool played_ = false;
  bool stopped_ = false;
  bool loopAtPlay_ = false;
  bool realTimeAtPlay_ = false;
  Ticks startTicks_ = 0;
  Ticks durationTicks_ = 0;
  int plays_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace pf
