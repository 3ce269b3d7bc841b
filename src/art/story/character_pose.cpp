/*
 * Computes a character's body pose from the clip it plays and how far through it is. clipPoseOf()
 * picks the component that decides, poseFor() finds the clip's function by name and blends in the
 * clip being left, and poseKey() reduces the result to a number for the kept picture. Each clip
 * function starts from a default BodyPose, sets what differs and depends on the phase p alone,
 * from 0 to 1, so no state passes between frames.
 */
#include "art/story/character_pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/animation/animator.h"
#include "platform/animation/clip_animation.h"
#include "platform/math/vec.h"
#include "platform/scene/object.h"

namespace boltfall::art {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float smooth(float t) {
  // Clamps first, since the curve turns back outside 0..1. It leaves and arrives with no speed:
  // 0.25 gives about 0.16.
  t = clamp01(t);
  return t * t * (3 - 2 * t);
}
/// 0 before `a`, 1 after `b`, smoothly between.
float span(float p, float a, float b) { return smooth((p - a) / (b - a)); }
// A whole number of times brings the value at p 1 back to that at p 0, so looping clips meet
// without a jump; a shift of 0.25 starts at the peak.
float wave(float p, float times = 1, float shift = 0) { return std::sin(kTau * (p * times + shift)); }

/// A walking or running gait: two legs opposite, the back pair of a four-legged body crossing
/// the front pair, arms against the legs, knees bent while a foot swings forward.
BodyPose gait(float p, float swing, float knee, float arm, float elbow, float bobby, float lean) {
  BodyPose q;
  const float th = kTau * p;
  q.legs[0] = swing * std::sin(th);
  q.legs[1] = -q.legs[0];
  q.legs[2] = q.legs[1];
  q.legs[3] = q.legs[0];
  // The cosine is above 0 just while this leg's sine is rising, which is its forward swing; the
  // 0.1 keeps the standing knee slightly bent.
  q.knees[0] = 0.1f + knee * std::max(0.0f, std::cos(th));
  q.knees[1] = 0.1f + knee * std::max(0.0f, -std::cos(th));
  q.knees[2] = q.knees[1];
  q.knees[3] = q.knees[0];
  q.arms[0] = -arm * std::sin(th);
  q.arms[1] = arm * std::sin(th);
  q.elbows[0] = q.elbows[1] = elbow;
  // Twice the leg frequency, one rise per step: highest as the legs pass at p 0 and 0.5, lowest
  // with them spread at 0.25 and 0.75.
  q.bob = bobby * std::cos(2 * th);
  q.lean = lean;
  q.tail = 0.25f * std::sin(2 * th);
  q.stridePhase = p;
  return q;
}

BodyPose idle(float p) {
  BodyPose q;
  const float s = wave(p);
  q.bob = 0.004f * s;
  q.squash = 1 + 0.012f * s;
  q.arms[0] = 0.08f + 0.03f * s;
  q.arms[1] = -0.06f - 0.03f * s;
  q.elbows[0] = q.elbows[1] = 0.2f;
  q.head = 0.03f * s;
  q.tail = 0.15f * s;
  return q;
}

BodyPose walk(float p) {
  BodyPose q = gait(p, 0.42f, 0.6f, 0.4f, 0.3f, 0.012f, 0.04f);
  q.stride = 0.5f;
  return q;
}

BodyPose run(float p) {
  BodyPose q = gait(p, 0.85f, 1.2f, 0.95f, 1.6f, 0.028f, 0.2f);
  q.stride = 1;
  q.mouth = 0.25f;
  return q;
}

BodyPose chase(float p) {
  BodyPose q = run(p);
  // The near arm up and waving: stop, thief!
  q.arms[0] = 2.5f + 0.2f * wave(p, 2);
  q.elbows[0] = 0.25f;
  q.mouth = 0.6f + 0.3f * wave(p, 2);
  q.lean = 0.15f;
  return q;
}

BodyPose attack(float p) {
  BodyPose q;
  const float crouch = span(p, 0, 0.25f), leap = span(p, 0.25f, 0.45f), land = span(p, 0.62f, 0.85f);
  // out is 1 from p 0.45 to 0.62, with the body stretched in the air. crouch stays 1 once reached,
  // so crouch * (1 - leap) makes it a pulse that peaks at 0.25 and is gone by 0.45.
  const float out = leap * (1 - land);
  q.squash = 1 - 0.14f * crouch * (1 - leap) - 0.06f * land * (1 - span(p, 0.85f, 1));
  // Half a sine over an eased span goes up and returns to 0; the top, 0.25, comes at p 0.5.
  q.lift = 0.25f * std::sin(kPi * span(p, 0.25f, 0.75f));
  q.lean = -0.12f * crouch * (1 - leap) - 0.3f * out + 0.12f * land;
  q.legs[0] = q.legs[1] = 1.15f * out + 0.2f * land;
  q.legs[2] = q.legs[3] = -1.0f * out;
  q.knees[0] = q.knees[1] = 0.2f + 0.6f * crouch * (1 - leap);
  q.knees[2] = q.knees[3] = 0.9f * crouch * (1 - leap) + 0.2f;
  // People swing with both arms.
  q.arms[0] = lerp(0.3f, 1.7f, out) - 0.6f * crouch * (1 - leap);
  q.arms[1] = lerp(0.1f, 1.4f, out);
  q.elbows[0] = q.elbows[1] = 1.4f * (1 - out);
  q.mouth = std::max(crouch * 0.5f, leap);
  q.tail = 0.8f * out;
  q.head = 0.2f * out;
  q.airborne = out;
  return q;
}

BodyPose fly(float p) {
  BodyPose q;
  const float s = wave(p);
  q.wings = 0.25f + 0.85f * s;
  q.bob = 0.03f * wave(p, 1, 0.25f);
  q.lean = -0.1f;
  // Four legs stretched out in the leap of an escape; two tucked under a flier.
  q.legs[0] = q.legs[1] = 0.9f;
  q.legs[2] = q.legs[3] = -0.9f;
  q.knees[0] = q.knees[1] = 0.9f;
  q.knees[2] = q.knees[3] = 0.4f;
  // Arms flapping, for anyone without wings.
  q.arms[0] = 2.0f + 0.6f * s;
  q.arms[1] = 2.0f - 0.6f * s;
  q.elbows[0] = q.elbows[1] = 0.3f;
  q.mouth = 0.45f;
  q.tail = 0.5f;
  q.airborne = 1;
  return q;
}

BodyPose fall(float p) {
  BodyPose q;
  const float down = span(p, 0, 0.35f);
  // Lands with a small bounce.
  q.lie = down;
  // Starts when down reaches 1 at p 0.35, so the bounce, 0.05 high at 0.45, happens to a body
  // already lying. From 0.55 on the pose holds still.
  q.lift = 0.05f * std::sin(kPi * span(p, 0.35f, 0.55f));
  q.knocked = span(p, 0.3f, 0.4f);
  q.arms[0] = 2.3f * std::sin(kPi * span(p, 0, 0.5f)) + 0.3f;
  q.arms[1] = 1.8f * std::sin(kPi * span(p, 0.05f, 0.5f)) + 0.2f;
  q.legs[0] = 0.6f * down;
  q.legs[1] = 0.25f * down;
  q.legs[2] = -0.3f * down;
  q.legs[3] = -0.5f * down;
  q.knees[0] = 0.5f * down;
  q.mouth = 0.7f * (1 - q.knocked);
  q.tail = -0.4f * down;
  return q;
}

BodyPose punch(float p) {
  BodyPose q;
  const float wind = span(p, 0, 0.2f), hit = span(p, 0.2f, 0.36f), back = span(p, 0.6f, 1);
  const float out = hit * (1 - back);
  // The inner lerp draws the arm back, the outer throws it forward: 0.5 falls to 0.1 by p 0.2,
  // then reaches 1.57, a quarter turn, by 0.36 and holds until 0.6.
  q.arms[0] = lerp(lerp(0.5f, 0.1f, wind), 1.57f, out);
  q.elbows[0] = lerp(lerp(2.0f, 2.4f, wind), 0.05f, out);
  q.arms[1] = 0.9f;
  q.elbows[1] = 2.1f;
  q.lean = 0.06f + 0.16f * out - 0.05f * wind * (1 - hit);
  q.legs[0] = q.legs[3] = 0.35f;
  q.legs[1] = q.legs[2] = -0.35f;
  q.knees[0] = q.knees[1] = q.knees[2] = q.knees[3] = 0.18f;
  q.mouth = 0.35f * out;
  return q;
}

BodyPose finalPunch(float p) {
  BodyPose q;
  const float wind = span(p, 0, 0.3f), hit = span(p, 0.3f, 0.45f), back = span(p, 0.78f, 1);
  const float out = hit * (1 - back);
  // An uppercut from a crouch, rising off the ground.
  q.arms[0] = lerp(lerp(0.3f, -0.9f, wind), 2.6f, out);
  q.elbows[0] = lerp(lerp(1.6f, 1.9f, wind), 0.15f, out);
  q.arms[1] = lerp(0.8f, -0.6f, out);
  q.elbows[1] = 1.5f;
  q.squash = 1 - 0.12f * wind * (1 - hit);
  q.lift = 0.12f * std::sin(kPi * span(p, 0.3f, 0.78f));
  q.lean = -0.12f * wind * (1 - hit) + 0.18f * out;
  q.legs[0] = q.legs[3] = 0.4f;
  q.legs[1] = q.legs[2] = lerp(-0.3f, -0.6f, out);
  q.knees[0] = q.knees[1] = q.knees[2] = q.knees[3] = 0.6f * wind * (1 - hit) + 0.15f;
  q.mouth = out;
  return q;
}

BodyPose backPunch(float p) {
  BodyPose q;
  const float wind = span(p, 0, 0.35f), swing = span(p, 0.35f, 0.52f), back = span(p, 0.7f, 1);
  // A wide backhand: the arm goes far behind, then round and out in front.
  q.arms[0] = lerp(lerp(lerp(0.2f, -1.5f, wind), 1.75f, swing), 0.2f, back);
  q.elbows[0] = lerp(0.6f, 0.1f, swing) * (1 - back) + 0.2f * back;
  q.arms[1] = 0.6f;
  q.elbows[1] = 1.8f;
  q.lean = (-0.14f * wind + 0.3f * swing) * (1 - back);
  q.legs[0] = q.legs[3] = 0.3f;
  q.legs[1] = q.legs[2] = -0.3f;
  q.knees[0] = q.knees[1] = 0.2f;
  q.mouth = 0.5f * swing * (1 - back);
  return q;
}

BodyPose counterPunched(float p) {
  BodyPose q;
  // Shared strength of the blow: full by p 0.12, held until 0.35, then easing to 0 at the end.
  // Values without k are the stance it settles in.
  const float k = span(p, 0, 0.12f) * (1 - span(p, 0.35f, 1));
  // Hit: the head snaps back, the arms fly up, a shudder, then it steadies.
  q.lean = -0.45f * k;
  q.head = 0.5f * k;
  q.arms[0] = 0.2f + 1.6f * k;
  q.arms[1] = 0.1f + 2.0f * k;
  q.elbows[0] = q.elbows[1] = 0.5f;
  q.shake = 0.02f * wave(p, 6) * k;
  q.eyes = k;
  q.mouth = 0.7f * k;
  q.legs[0] = q.legs[3] = 0.3f * k;
  q.legs[1] = q.legs[2] = -0.15f * k;
  q.knees[1] = q.knees[2] = 0.3f * k;
  return q;
}

BodyPose stagger(float p) {
  BodyPose q;
  // The limbs sway twice for each sway of the body; both counts are whole, so the clip loops.
  const float s = wave(p, 2);
  q.lean = 0.2f * wave(p);
  q.shake = 0.015f * s;
  q.dizzy = 1;
  q.arms[0] = 1.3f + 0.5f * s;
  q.arms[1] = 1.0f - 0.5f * s;
  q.elbows[0] = q.elbows[1] = 0.4f;
  q.legs[0] = q.legs[3] = 0.28f * s;
  q.legs[1] = q.legs[2] = -0.28f * s;
  q.knees[0] = q.knees[1] = q.knees[2] = q.knees[3] = 0.35f;
  q.head = -0.1f + 0.12f * wave(p, 1, 0.25f);
  q.mouth = 0.3f;
  q.squash = 0.97f;
  return q;
}

BodyPose roar(float p) {
  BodyPose q;
  const float up = span(p, 0, 0.2f);
  // Opposite signs below make the arms beat in turn, four times a clip; the factor up lets the
  // beat grow as they rise.
  const float beat = wave(p, 4);
  q.mouth = up;
  q.head = 0.35f * up;
  q.lean = -0.15f * up;
  q.arms[0] = 2.5f * up + 0.25f * beat * up;
  q.arms[1] = 2.5f * up - 0.25f * beat * up;
  q.elbows[0] = q.elbows[1] = 0.7f * up;
  q.shake = 0.008f * wave(p, 9) * up;
  q.squash = 1 + 0.04f * up;
  q.tail = 0.8f * up;
  q.legs[0] = q.legs[3] = 0.12f * up;
  q.legs[1] = q.legs[2] = -0.12f * up;
  return q;
}

BodyPose grab(float p) {
  BodyPose q;
  const float down = span(p, 0, 0.45f), lift = span(p, 0.6f, 1);
  // low is 1 from p 0.45 to 0.6, the pause for the hand to close, and 0 at the end, leaving the
  // arm raised at 2.45.
  const float low = down * (1 - lift);
  // Bends to reach down in front, closes the hand, then lifts it high.
  q.lean = 0.45f * low;
  q.arms[0] = lerp(lerp(0.2f, 0.75f, down), 2.45f, lift);
  q.elbows[0] = lerp(0.1f, 0.6f, lift);
  q.arms[1] = 0.3f - 0.2f * low;
  q.elbows[1] = 0.3f;
  q.knees[0] = q.knees[1] = q.knees[2] = q.knees[3] = 0.35f * low;
  q.squash = 1 - 0.08f * low;
  q.mouth = 0.3f * lift;
  q.head = -0.25f * low + 0.15f * lift;
  return q;
}

BodyPose fail(float p) {
  BodyPose q;
  q.head = -0.45f;
  q.arms[0] = -0.05f;
  q.arms[1] = 0.05f;
  q.elbows[0] = q.elbows[1] = 0.1f;
  q.squash = 0.94f;
  q.eyes = 0.5f;
  q.sad = 1;
  q.bob = -0.01f + 0.006f * wave(p, 2);
  q.lean = 0.15f;
  q.tail = -0.6f;
  return q;
}

BodyPose sleep(float p) {
  BodyPose q;
  const float s = wave(p);
  q.eyes = 1;
  q.head = -0.3f;
  q.bob = 0.006f * s;
  q.squash = 1 + 0.02f * s;
  q.arms[0] = 0.1f;
  q.arms[1] = -0.1f;
  q.elbows[0] = q.elbows[1] = 0.5f;
  q.lean = 0.1f;
  q.tail = -0.3f;
  return q;
}

BodyPose struggle(float p) {
  BodyPose q;
  const float s = wave(p, 2);
  q.arms[0] = 2.5f + 0.5f * s;
  q.arms[1] = 2.4f - 0.5f * s;
  q.elbows[0] = q.elbows[1] = 0.3f;
  q.legs[0] = q.legs[3] = 0.5f * s;
  q.legs[1] = q.legs[2] = -0.5f * s;
  q.knees[0] = q.knees[1] = 0.5f;
  q.mouth = 0.8f;
  q.shake = 0.01f * wave(p, 4);
  q.tail = 0.4f * s;
  return q;
}

BodyPose jump(float p) {
  BodyPose q;
  // air is 1 from p 0.3 to 0.75 and 0 again by 0.85. crouch stays 1 after 0.2, so crouch * (1 -
  // air) bends the body both before take-off and after landing.
  const float crouch = span(p, 0, 0.2f), air = span(p, 0.2f, 0.3f) * (1 - span(p, 0.75f, 0.85f));
  q.squash = 1 - 0.12f * crouch * (1 - air);
  q.lift = 0.45f * std::sin(kPi * span(p, 0.2f, 0.85f));
  q.legs[0] = q.legs[1] = 0.5f * air;
  q.legs[2] = q.legs[3] = -0.5f * air;
  q.knees[0] = q.knees[1] = q.knees[2] = q.knees[3] = 0.6f * crouch * (1 - air) + 1.0f * air;
  q.arms[0] = q.arms[1] = 2.6f * air - 0.4f * crouch * (1 - air);
  q.mouth = 0.4f * air;
  q.airborne = air;
  return q;
}

struct Named {
  std::string_view name;
  BodyPose (*pose)(float);
};

// Names are matched without regard to case and the first hit wins, so a new entry needs a name of
// its own.
constexpr Named kClips[] = {
    {"idle", idle},         {"walk", walk},        {"run", run},           {"chase", chase},
    {"attack", attack},     {"fly", fly},          {"fall", fall},         {"punch", punch},
    {"finalpunch", finalPunch}, {"backpunch", backPunch}, {"cpunch", counterPunched},
    {"try", stagger},       {"roar", roar},        {"grab", grab},         {"fail", fail},
    {"sleep", sleep},       {"struggle", struggle}, {"jump", jump},
};

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The unsigned char casts matter: std::tolower is undefined for most negative values, which a
  // plain char can hold.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

BodyPose poseFor(std::string_view clip, float phase) {
  // std::clamp would let a NaN through, so a phase that is not finite becomes 0 first.
  phase = clamp01(std::isfinite(phase) ? phase : 0.0f);
  for (const Named& n : kClips)
    if (sameName(n.name, clip)) return n.pose(phase);
  return idle(phase);
}

// Built field by field into a fresh pose, so a new BodyPose field has to be added here or it falls
// back to its default during blends. t 0 gives a, 1 gives b.
BodyPose blendPoses(const BodyPose& a, const BodyPose& b, float t) {
  t = clamp01(t);
  BodyPose q;
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  q.bob = mix(a.bob, b.bob);
  q.lift = mix(a.lift, b.lift);
  q.lean = mix(a.lean, b.lean);
  for (int i = 0; i < 4; ++i) {
    q.legs[i] = mix(a.legs[i], b.legs[i]);
    q.knees[i] = mix(a.knees[i], b.knees[i]);
  }
  for (int i = 0; i < 2; ++i) {
    q.arms[i] = mix(a.arms[i], b.arms[i]);
    q.elbows[i] = mix(a.elbows[i], b.elbows[i]);
  }
  q.head = mix(a.head, b.head);
  q.mouth = mix(a.mouth, b.mouth);
  q.eyes = mix(a.eyes, b.eyes);
  q.sad = mix(a.sad, b.sad);
  q.dizzy = mix(a.dizzy, b.dizzy);
  q.knocked = mix(a.knocked, b.knocked);
  q.lie = mix(a.lie, b.lie);
  q.wings = mix(a.wings, b.wings);
  q.tail = mix(a.tail, b.tail);
  q.squash = mix(a.squash, b.squash);
  q.shake = mix(a.shake, b.shake);
  q.stride = mix(a.stride, b.stride);
  // The step's phase does not wrap through a blend: the clip blended into sets it.
  q.stridePhase = t < 0.5f ? a.stridePhase : b.stridePhase;
  q.airborne = mix(a.airborne, b.airborne);
  return q;
}

BodyPose poseFor(const ClipPose& clip) {
  const BodyPose now = poseFor(clip.clip, clip.phase);
  // blend is the share of the current clip: at 0.25 the pose is still three quarters the old one.
  // With the blend done or no clip to leave, the second pose is not computed.
  if (clip.blend >= 1 || clip.fromClip.empty()) return now;
  return blendPoses(poseFor(clip.fromClip, clip.fromPhase), now, clip.blend);
}

std::uint64_t poseKey(const BodyPose& pose) {
  // The pose is read as a row of floats. The assert checks just that the size divides evenly, so
  // new fields should leave no padding, whose bytes could differ between equal poses.
  static_assert(sizeof(BodyPose) % sizeof(float) == 0);
  float words[sizeof(BodyPose) / sizeof(float)];
  std::memcpy(words, &pose, sizeof words);
  std::uint64_t h = 1469598103934665603ull;
  for (float w : words) {
    std::uint32_t bits;
    std::memcpy(&bits, &w, sizeof bits);
    // Each step multiplies what came before, so the order of fields counts. Bits are hashed, not
    // values: 0 and -0 give different keys, which costs a redraw at most.
    h = (h ^ bits) * 1099511628211ull;
  }
  return h;
}

ClipPose clipPoseOf(const Object& character) {
  const auto* animator = character.getComponent<Animator>();
  const auto* clip = character.getComponent<ClipAnimation>();
  const bool clipOn = clip && clip->enabled();
  // While the animator is still on its entry trigger, an enabled clip outranks it; once another
  // trigger is current, the animator wins.
  const bool sent = animator && animator->currentTrigger() != animator->entry;
  if (clipOn && !sent) return clip->pose();
  if (animator) return animator->pose();
  // Reached by a disabled clip with no animator beside it: its pose still comes before the idle
  // default.
  if (clip) return clip->pose();
  return {"idle", 0, {}, 0, 1};
}

}  // namespace boltfall::art
