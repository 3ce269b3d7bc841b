#include "art/story/ape_rig.h"

#include <algorithm>
#include <cmath>

namespace boltfall::art {
namespace {

// Units at scale 1.
constexpr float kHeight = 5;
constexpr float kLeg = 1.15f;
constexpr float kTorso = 2.45f;
constexpr float kArm = 2.7f;
constexpr float kShoulderSpan = 0.95f;
constexpr float kHipSpan = 0.5f;

Vec2 dir(float radians) { return {std::sin(radians), -std::cos(radians)}; }
Vec2 turn(Vec2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

ApeRig apeRig(const BodyPose& pose) {
  ApeRig r;
  // The legs swing towards the side it faces; the hips stand as high as the lower foot allows.
  Vec2 kneeAt[2], footAt[2];
  float low = 0;
  for (int i = 0; i < 2; ++i) {
    kneeAt[i] = dir(pose.legs[i] * 0.6f) * (kLeg * 0.5f);
    footAt[i] = kneeAt[i] + dir(pose.legs[i] * 0.6f - pose.knees[i]) * (kLeg * 0.5f);
    low = std::min(low, footAt[i].y);
  }
  r.lift = (pose.lift + pose.bob) * kHeight;
  r.hip = {pose.shake * kHeight, -low + 0.18f + r.lift};
  for (int i = 0; i < 2; ++i) {
    const Vec2 side{i == 0 ? kHipSpan : -kHipSpan, 0};
    r.knees[i] = r.hip + side + kneeAt[i];
    r.feet[i] = r.hip + side + footAt[i];
  }
  // The body leans about its hips; + leans towards the side it faces.
  const float lean = -pose.lean;
  const float tall = kTorso * pose.squash;
  auto onBody = [&](Vec2 v) { return r.hip + turn(v, lean); };
  r.chest = onBody({0.05f, tall * 0.55f});
  r.neck = onBody({0.1f, tall * 0.98f});
  r.head = r.neck + turn({0.12f, 0.42f}, lean + pose.head * 0.6f);
  // Arms hang at the sides and rise outwards: the near one on the side it faces.
  for (int i = 0; i < 2; ++i) {
    const float sign = i == 0 ? 1.0f : -1.0f;
    r.shoulders[i] = onBody({sign * kShoulderSpan + 0.1f, tall * 0.84f});
    const float swing = sign * pose.arms[i] + lean * 0.5f;
    r.elbows[i] = r.shoulders[i] + dir(swing) * (kArm * 0.5f);
    r.hands[i] = r.elbows[i] + dir(swing + sign * pose.elbows[i]) * (kArm * 0.5f);
  }
  return r;
}

Vec2 apeLying(const BodyPose& pose, Vec2 standing) {
  const float lie = std::clamp(pose.lie, 0.0f, 1.0f);
  return turn(standing, lie * 1.5707963f) + Vec2{0, lie * 0.9f};
}

Vec2 apeHand(const BodyPose& pose) { return apeLying(pose, apeRig(pose).hands[0]); }

}  // namespace boltfall::art
