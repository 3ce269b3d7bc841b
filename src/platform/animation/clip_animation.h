#pragma once
// A simple clip animation: one named clip (a procedural pose such as "struggle" or "idle")
// played once or looping on scaled time, with no states and no events. Switching the component
// off holds the character in the pose it has reached; switching it on again goes on from there.
#include <cstdint>
#include <string>

#include "platform/animation/clip_pose.h"
#include "platform/scene/component.h"
#include "platform/time/ticks.h"

namespace pf {

class ClipAnimation final : public Component {
 public:
  /// The clip drawn.
  std::string clip = "idle";
  /// Plays over and over instead of once (then it holds its last pose).
  bool loop = true;
  /// Seconds of one pass, in scaled time. At least one tick is used.
  float duration = 1;
  /// Multiplies the clip's speed (0 holds it).
  float speed = 1;
  /// Starts playing when the component first wakes; otherwise it waits for play().
  bool playAutomatically = true;

  void fields(FieldVisitor& v) override;
  void onAwake() override;
  void onUpdate() override;

  /// Plays `clip` from its beginning (a play during frame f first moves on frame f + 1).
  void play();
  /// Plays another clip from its beginning.
  void playClip(const std::string& name);
  /// Stops at the current pose (play() starts over).
  void stop() { playing_ = false; }

  /// Playing: started and neither stopped nor, for a play-once clip, ended.
  bool isPlaying() const { return playing_; }
  /// How far through the current pass, 0..1.
  float phase() const;
  /// What the renderer draws this frame (no blending).
  ClipPose pose() const { return {clip, phase(), {}, 0, 1}; }

 private:
  Ticks clipTicks_ = 0;
  bool playing_ = false;
  std::uint64_t startFrame_ = 0;
};

}  // namespace pf
