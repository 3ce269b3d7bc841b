#pragma once
// How a story character holds itself this frame, worked out from the clip it plays and how far
// through it is: legs swing by the phase of a walk or a run, the body bobs, wings flap, arms
// punch, a fallen character lies down. Every character understands every clip, each in its own
// way (a tiger's "attack" is a pounce, a policeman's a swing of the arm); a clip it does not
// know is drawn as "idle".
//
// Clips: idle, walk, run, chase, attack, fly, fall, punch, finalpunch, backpunch, cpunch (hit
// and reeling), try (staggering, dazed), roar, grab, fail (sad), sleep, struggle, jump. Names
// are matched without regard to case, so a state named after its trigger ("TRY") works.
#include <cstdint>
#include <string_view>

#include "art/art_namespace.h"
#include "platform/animation/clip_pose.h"

namespace pf {
class Object;
}  // namespace pf

namespace boltfall::art {

/// Joint angles in radians, lengths as fractions of the character's own height. "Forward" is
/// the way the character faces.
struct BodyPose {
  /// The body's rise over its standing height (a bob of the step or the breath).
  float bob = 0;
  /// The whole figure off the ground (a leap).
  float lift = 0;
  /// Tilt of the body about its hips; + leans forward (a four-legged body: nose down).
  float lean = 0;
  /// Swing of each leg from hanging straight down; + forward. Two legs: [0] near the camera,
  /// [1] far. Four: [0] front near, [1] front far, [2] back near, [3] back far.
  float legs[4] = {};
  /// Bend of each knee; + folds the lower leg backwards.
  float knees[4] = {};
  /// Swing of each arm from hanging down, [0] near, [1] far; + forward and up (pi/2 points
  /// straight ahead, pi straight up).
  float arms[2] = {};
  /// Bend of each elbow; + folds the forearm forward and up.
  float elbows[2] = {};
  /// + tips the head back (looking up).
  float head = 0;
  /// Mouth open, 0..1.
  float mouth = 0;
  /// Eyes shut, 0..1.
  float eyes = 0;
  /// Sad face, 0..1.
  float sad = 0;
  /// Dazed (spiral eyes, stars round the head), 0..1.
  float dizzy = 0;
  /// Knocked out (crossed eyes), 0..1.
  float knocked = 0;
  /// Lying down: 0 standing, 1 flat on its back.
  float lie = 0;
  /// Wings from folded; + raised.
  float wings = 0;
  /// Tail from its resting angle; + raised.
  float tail = 0;
  /// Height of the body against its rest (a breath, a crouch); 1 at rest.
  float squash = 1;
  /// Sideways jitter.
  float shake = 0;
  /// How much it is travelling, 0..1, and where in the step, 0..1 (hoppers use these).
  float stride = 0;
  float stridePhase = 0;
  /// In the air of its own accord (legs tucked, no shadow on the ground), 0..1.
  float airborne = 0;
};

/// The pose of `clip` at `phase` (0..1 of one pass); unknown clips give the idle pose.
BodyPose poseFor(std::string_view clip, float phase);
/// Every field from `a` (t = 0) to `b` (t = 1).
BodyPose blendPoses(const BodyPose& a, const BodyPose& b, float t);
/// A clip pose blended from the clip it left.
BodyPose poseFor(const ClipPose& clip);

/// Changes whenever any field of `pose` does (for keeping the drawing of a still character).
std::uint64_t poseKey(const BodyPose& pose);

/// What drives `character`: an enabled ClipAnimation unless its Animator has been sent to a
/// state other than its entry; otherwise the Animator (its current clip, even while it is
/// switched off); otherwise a ClipAnimation switched off (the pose it was left in); otherwise
/// "idle" at its start.
ClipPose clipPoseOf(const Object& character);

}  // namespace boltfall::art
