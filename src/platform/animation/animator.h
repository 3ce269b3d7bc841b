#pragma once
// An animation state machine driven by named triggers: gameplay fires "Run", "Attack", "Roar"
// and the character changes to the clip the scene maps to that trigger. Clips are procedural
// poses drawn by the renderer from clip() and phase(); their events call methods by name on the
// character's object at moments of the clip (a grab, a hit landing).
//
// Clips run on scaled time (held while the game is paused), in whole ticks like every timer of
// the engine: a clip started during frame f first moves on frame f + 1, and an event fires on
// the first frame the clip's time reaches it, also when that frame jumps past it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/animator_state.h"
#include "platform/animation/clip_pose.h"
#include "platform/scene/component.h"
#include "platform/time/ticks.h"

namespace pf {

class Object;

class Animator final : public Component {
 public:
  /// The states, one per trigger (see animator_state.h for the scene format).
  std::vector<AnimatorState> states;
  /// The state (by trigger) the animator is in when it wakes, without that trigger being traced.
  /// "" (or a trigger no state has, which warns): an "idle" clip looping with no events.
  std::string entry;
  /// Multiplies the speed of every clip (0 holds them).
  float speed = 1;
  /// Seconds of scaled time over which a change of clip blends in (see pose()).
  float crossfade = 0.15f;

  void fields(FieldVisitor& v) override;
  void onAwake() override;
  void onUpdate() override;

  /// Fires a trigger: always traced ({"kind":"trigger","object":..,"name":..}), and starts the
  /// state of that trigger. While the animator is off (disabled, object inactive) it starts
  /// nothing and the current clip stays as it was. A trigger no state has warns. Firing the
  /// trigger of the state already playing leaves it running unless that state says `restart` or
  /// its play-once clip has ended (then it plays again).
  void setTrigger(const std::string& trigger);

  /// The state being played; null while in the built-in idle.
  const AnimatorState* currentState() const;
  /// The trigger of the current state ("" in the built-in idle).
  const std::string& currentTrigger() const;
  /// The clip being played.
  const std::string& clip() const;
  /// How far through the current pass, 0..1.
  float phase() const;
  /// Seconds (at speed 1) into the current pass.
  float clipSeconds() const { return static_cast<float>(ticksToSeconds(clipTicks_)); }
  /// Passes of a looping clip completed since it started.
  int loopsDone() const { return loops_; }
  /// A play-once clip has reached its end and holds its last pose.
  bool ended() const { return ended_; }
  /// What the renderer draws this frame.
  ClipPose pose() const;

 private:
  const AnimatorState& state() const;
  int indexOf(const std::string& trigger) const;
  /// Starts state `index` (-1: the built-in idle) from its beginning.
  void enter(int index);
  /// Moves the clip on by `delta` clip ticks, firing the events passed.
  void advance(Ticks delta);
  /// Fires the events of the current pass due by the clip's time. False when one of them changed
  /// what this animator plays, switched it off or destroyed it: the caller must stop at once.
  bool fireDueEvents();

  int current_ = -1;
  Ticks clipTicks_ = 0;
  Ticks durationTicks_ = 1;
  std::vector<std::size_t> eventOrder_;  // the current state's events by time
  std::size_t nextEvent_ = 0;
  int loops_ = 0;
  bool ended_ = false;
  std::uint64_t startFrame_ = 0;  // the frame the clip was started on (it does not move then)
  std::uint64_t serial_ = 0;      // counts starts, so an event can tell the clip was changed
  std::string fromClip_;
  float fromPhase_ = 0;
  Ticks fadeTicks_ = 0;
  bool fading_ = false;
};

/// Fires `trigger` on the Animator of `object`. Warns and returns false when the object is
/// missing or carries no Animator.
bool setTrigger(Object* object, const std::string& trigger);

}  // namespace pf
