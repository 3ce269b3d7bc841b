#pragma once
// An editor-configured tween: one animation set up on a scene object in the scene file (an idle
// spin, a swing open, a run off the stage), which gameplay only plays, completes or
// switches on and off. It runs on the engine's tweens (tweens.h).
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween_handle.h"

namespace pf {

class Object;

/// What the animation drives. Scene files write the names of enumNames().
enum class AnimationKind {
  Move,       ///< the object's world position to `to` (metres)
  LocalMove,  ///< its local position to `to`
  RotateBy,   ///< its local rotation turned by `to` (euler degrees) from where it starts
  Scale,      ///< its local scale to `to`
  Color,      ///< the colour of its UiImage (else TextLabel) to `color`
  Alpha,      ///< only the alpha of that colour to `to.x` (0..1)
  Fill,       ///< the fill amount of its UiImage to `to.x` (0..1)
};

inline std::span<const std::string_view> enumNames(AnimationKind) {
  static constexpr std::array<std::string_view, 7> names{"move", "localMove", "rotateBy", "scale",
                                                         "color", "alpha", "fill"};
  return names;
}

/// The ease of the animation; Default is the tweens' own default curve.
enum class AnimationEase { Linear, OutQuad, InQuad, Default };

inline std::span<const std::string_view> enumNames(AnimationEase) {
  static constexpr std::array<std::string_view, 4> names{"Linear", "OutQuad", "InQuad", "Default"};
  return names;
}

inline std::span<const std::string_view> enumNames(LoopType) {
  static constexpr std::array<std::string_view, 2> names{"Restart", "Yoyo"};
  return names;
}

class TweenAnimation final : public Component {
 public:
  /// A name for finding this animation among an object's others (TweenManager); "" for none.
  std::string id;
  AnimationKind kind = AnimationKind::Move;
  /// The end value: a position, euler degrees to add or a scale; x alone for alpha and fill.
  Vec3 to;
  /// The end colour of a colour animation.
  pf::Color color;
  /// Seconds of one loop (scaled time unless realTime).
  float duration = 1;
  /// Seconds to wait after play() before moving (on the same clock).
  float delay = 0;
  AnimationEase ease = AnimationEase::Default;
  /// Loops in all; -1 forever.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  /// Plays each time the component becomes enabled on an active object (also when it wakes).
  bool autoPlay = false;
  /// Runs on real time: moves on while the game is paused.
  bool realTime = false;
  /// When the animation completes, `onCompleteMethod` is called by name on the first component
  /// of this object that has it (nothing when the method is "").
  Ref<Object> onCompleteTarget;
  std::string onCompleteMethod;

  void fields(FieldVisitor& v) override;
  void onEnable() override;
  /// Switching the component off (or its object, or destroying it) kills a running animation
  /// where it is, without the completion call.
  void onDisable() override;

  /// Starts the animation on this object from where the object is now. Played again while it
  /// runs, it restarts: the driven value goes back to where this play started. Does nothing
  /// when the component is not active and enabled, or the object lacks what the kind drives
  /// (a warning then).
  void play();
  /// Jumps to the end now and makes the completion call once. An animation that is not running
  /// is played and completed at once, unless its last play has already completed (then nothing).
  /// Does nothing when the component is not active and enabled.
  void complete();
  /// Ends a running animation where it is, without the completion call.
  void kill();
  /// Puts the driven value back to where the last play began (ending that play without the
  /// completion call) and plays from there. Without an earlier play, the same as play().
  void restart();
  /// Ends a running animation without the completion call and puts the driven value back to
  /// where its play began; after a completed play, back to where that play began. Nothing when
  /// it has never played.
  void rewind();
  /// Started and neither completed nor killed (also while waiting out its delay).
  bool isPlaying() const { return handle_.active(); }

 private:
  /// Makes the tween of `kind`; an inactive handle when the object lacks its target.
  TweenHandle start();
  void rememberStart();
  void restoreStart();
  void finished();

  TweenHandle handle_;
  bool completed_ = false;  // the last play ran to its end (or was completed)
  bool hasStart_ = false;   // a play has begun, so the start values below mean something
  // The driven value when the running play began, for restarts.
  Vec3 startVec_;
  Quat startRot_;
  pf::Color startColor_;
  float startFill_ = 0;
};

}  // namespace pf
