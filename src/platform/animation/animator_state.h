#pragma once
// The scene data of an animation state machine: one state per trigger, each playing a clip,
// once or looping, with events that call a method by name at moments of the clip.
//
//   {"type": "Animator", "entry": "Idle", "states": [
//     {"trigger": "Idle", "clip": "idle", "loop": true, "duration": 1.2},
//     {"trigger": "Roar", "clip": "roar", "duration": 2.3, "next": "Grab"},
//     {"trigger": "Grab", "clip": "grab", "duration": 1.5,
//      "events": [{"time": 0.9, "method": "girlposchange"}]}]}
#include <string>
#include <vector>

#include "platform/scene/fields.h"
#include "platform/scene/ref.h"

namespace pf {

class Object;

/// A call made by a clip at a moment of its own.
struct AnimatorEvent {
  /// Seconds into the clip (at speed 1), clamped to the clip's duration.
  float time = 0;
  /// Called by name on the first component of `target` that has it (as a button does).
  std::string method;
  /// The text handed to a method that takes one value ("" for the others).
  std::string argument;
  /// Whose method; none: the animator's own object.
  Ref<Object> target;

  void fields(FieldVisitor& v) {
    field(v, "time", time);
    field(v, "method", method);
    field(v, "argument", argument);
    field(v, "target", target);
  }
};

struct AnimatorState {
  /// The trigger that starts this state; also how `entry` and `next` name it.
  std::string trigger;
  /// The clip (pose) it plays; "" means a clip named like the trigger.
  std::string clip;
  /// Plays over and over (its events fire on every pass) instead of once.
  bool loop = false;
  /// Seconds of one pass at speed 1, in scaled time. At least one tick is used.
  float duration = 1;
  /// Firing the trigger while this state's clip is still running starts it over; otherwise the
  /// clip just runs on (a trigger fired every frame then does not freeze it on its first pose).
  bool restart = false;
  /// The state (by trigger) a play-once clip goes on to when it ends; "": it holds its last pose.
  std::string next;
  std::vector<AnimatorEvent> events;

  const std::string& clipName() const { return clip.empty() ? trigger : clip; }

  void fields(FieldVisitor& v) {
    field(v, "trigger", trigger);
    field(v, "clip", clip);
    field(v, "loop", loop);
    field(v, "duration", duration);
    field(v, "restart", restart);
    field(v, "next", next);
    field(v, "events", events);
  }
};

}  // namespace pf
