// The winged animals of the story stage, seen from the side: a round little bird (blue with an
// orange breast; the renderer's colour, when not white, gives it other feathers) and a pink
// flamingo on long legs. Both fold their wings at rest and beat them while flying ("fly"); a
// bird hops when it walks, a flamingo rests on one leg. Feet on the object's origin: the bird
// about half a unit tall, the flamingo 1.4.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/story/cartoon.h"
#include "art/story/character_frame.h"
#include "art/story/story_meshes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"

namespace boltfall::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kInk = hexColor(0x2a2038);

Vec2 dir(float radians) { return {std::sin(radians), -std::cos(radians)}; }
Vec2 along(float radians) { return {std::cos(radians), std::sin(radians)}; }

struct Wings {
  Vec2 shoulder;
  float length, width;
  Color feather, tip;
};

// A wing from the shoulder: folded back along the body at 0, raised straight up at 1, swept
// down below 0.
void wing(cartoon::Sketch& s, const Wings& w, float raise, bool far) {
  const float angle = kPi + 0.15f - raise * (kPi / 2 + 0.15f) + (far ? 0.12f : 0.0f);
  const Vec2 d = along(angle);
  const Color feather = far ? cartoon::farSide(w.feather) : w.feather;
  const Color tip = far ? cartoon::farSide(w.tip) : w.tip;
  // Broad at the shoulder, narrowing to the long tip feathers.
  s.taper(w.shoulder, w.shoulder + d * (w.length * 0.62f), w.width, w.width * 0.8f, feather);
  s.taper(w.shoulder + d * (w.length * 0.55f), w.shoulder + d * w.length, w.width * 0.78f, w.width * 0.3f, tip);
}

// Thin legs, each a thigh and a shin, with three toes.
void stilt(cartoon::Sketch& s, Vec2 hip, float swing, float knee, float len, float width, Color c) {
  const Vec2 k = hip + dir(swing) * (len * 0.5f);
  const Vec2 foot = k + dir(swing + knee) * (len * 0.5f);
  const Vec2 leg[3] = {hip, k, foot};
  s.line(leg, width + 0.025f, kInk);
  s.line(leg, width, c);
  for (float toe : {-0.5f, 0.0f, 0.5f}) {
    const Vec2 t[2] = {foot, foot + along(toe) * (width * 2.4f)};
    s.line(t, width * 0.7f, c);
  }
}

void drawBird(WorldPaint& paint, const MeshRenderer& renderer) {
  constexpr float kHeight = 0.5f;
  CharacterFrame frame(paint, renderer, {-0.7f, -0.3f}, {0.7f, 1.0f}, kHeight);
  if (frame.skip()) return;
  BodyPose pose = frame.pose();
  const Color blue = frame.main(hexColor(0x3f8fe8));
  const Color breast = hexColor(0xffa44a), beak = hexColor(0xffc23a);
  const bool flying = pose.airborne > 0.5f;

  // A hop when it walks or runs on the ground.
  if (!flying && pose.stride > 0.05f) pose.lift += pose.stride * 0.25f * std::max(0.0f, std::sin(2 * kPi * pose.stridePhase));
  const float lift = (pose.lift + pose.bob) * kHeight;
  const float lie = std::clamp(pose.lie, 0.0f, 1.0f);
  Affine2 at = compose(frame.board().at, shifted({pose.shake * kHeight, lift + lie * 0.12f}));
  at = compose(at, turnAbout({0, 0.1f}, lie * kPi * 0.9f));
  frame.shadow(0.18f, 0, pose.lift * kHeight);

  cartoon::Sketch s(paint.surface.batch(), at, frame.inkPixels(), kInk, frame.alpha());
  const Vec2 body{0, 0.24f};
  const float tilt = -pose.lean + (flying ? 0.15f : 0.0f);
  const Wings w{body + Vec2{0.02f, 0.06f}, 0.36f, 0.15f, blue, shade(blue, 0.72f)};
  // Legs tucked in flight, standing otherwise.
  const float tuck = std::clamp(pose.airborne, 0.0f, 1.0f);
  for (int i = 1; i >= 0; --i) {
    const Vec2 hip = body + Vec2{0.02f - 0.04f * static_cast<float>(i), -0.1f};
    stilt(s, hip, lerp(pose.legs[i] * 0.5f, -1.2f, tuck), lerp(-0.2f, 1.6f, tuck), 0.16f, 0.025f, beak);
  }
  wing(s, w, pose.wings, true);
  s.ink();
  // The tail fan.
  const Vec2 tail[4] = {body + Vec2{-0.12f, 0.04f}, body + Vec2{-0.36f, 0.14f + 0.05f * pose.tail},
                        body + Vec2{-0.38f, 0.04f + 0.05f * pose.tail}, body + Vec2{-0.12f, -0.05f}};
  s.shape(tail, shade(blue, 0.85f));
  s.ink();
  s.ellipse(body, {0.2f, 0.16f}, tilt, blue);
  const Vec2 head = body + along(tilt + 0.75f) * 0.17f + Vec2{0.02f, 0.04f};
  s.circle(head, 0.12f, blue);
  s.ink();
  s.spot(body + Vec2{0.06f, -0.04f}, {0.12f, 0.1f}, tilt, breast);
  // Beak, opening as it calls.
  const float open = 0.05f * pose.mouth;
  const float look = pose.head;
  const Vec2 b0 = head + along(look) * 0.09f;
  const Vec2 upper[3] = {b0 + Vec2{0, 0.035f}, b0 + along(look + open) * 0.11f, b0 + Vec2{0, -0.01f}};
  const Vec2 lower[3] = {b0 + Vec2{0, 0.0f}, b0 + along(look - open - 0.05f) * 0.09f, b0 + Vec2{0, -0.035f}};
  s.shape(upper, beak);
  s.shape(lower, shade(beak, 0.85f));
  s.ink();
  s.eye(head + Vec2{0.035f, 0.03f}, 0.045f, pose.eyes, pose.dizzy, pose.knocked, {0.3f, 0.05f});
  wing(s, w, pose.wings, false);
  s.ink();
  if (pose.dizzy > 0.5f) s.stars(head + Vec2{0, 0.16f}, {0.15f, 0.04f}, pose.stridePhase, 0.04f);
}

void drawFlamingo(WorldPaint& paint, const MeshRenderer& renderer) {
  constexpr float kHeight = 1.4f;
  CharacterFrame frame(paint, renderer, {-1.2f, -0.4f}, {1.2f, 1.9f}, kHeight);
  if (frame.skip()) return;
  const BodyPose& pose = frame.pose();
  const Color pink = frame.main(hexColor(0xff8fb1));
  const Color legPink = hexColor(0xf27a9e), black = hexColor(0x2a2430);
  const bool flying = pose.airborne > 0.5f;
  const float lift = (pose.lift + pose.bob) * kHeight;
  const float lie = std::clamp(pose.lie, 0.0f, 1.0f);
  Affine2 at = compose(frame.board().at, shifted({pose.shake * kHeight, lift + lie * 0.2f}));
  at = compose(at, turnAbout({0, 0.75f}, lie * kPi * 0.5f));
  frame.shadow(0.3f, 0, pose.lift * kHeight);

  cartoon::Sketch s(paint.surface.batch(), at, frame.inkPixels(), kInk, frame.alpha());
  const Vec2 body{0, 0.86f};
  const float tilt = -pose.lean * 0.6f + (flying ? 0.1f : 0.05f);
  const float tuck = std::clamp(pose.airborne, 0.0f, 1.0f);
  // At rest it stands on its near leg, the far one folded up.
  const float still = 1 - std::clamp(pose.stride * 2, 0.0f, 1.0f);
  const float farKnee = lerp(pose.knees[1] * 0.6f, 2.6f, still * (1 - tuck));
  stilt(s, body + Vec2{-0.03f, -0.12f}, lerp(pose.legs[1] * 0.6f, -1.45f, tuck), lerp(-farKnee, 0.05f, tuck), 0.74f, 0.035f,
        cartoon::farSide(legPink));
  const Wings w{body + Vec2{0.05f, 0.05f}, 0.62f, 0.22f, pink, black};
  wing(s, w, pose.wings, true);
  s.ink();
  stilt(s, body + Vec2{0.02f, -0.12f}, lerp(pose.legs[0] * 0.6f, -1.45f, tuck), lerp(-pose.knees[0] * 0.6f, 0.05f, tuck),
        0.74f, 0.035f, legPink);
  // The body, a tail tuft and the long neck: up in an S at rest, stretched ahead in flight.
  const Vec2 tail[3] = {body + Vec2{-0.2f, 0.08f}, body + Vec2{-0.42f, 0.02f + 0.04f * pose.tail}, body + Vec2{-0.2f, -0.08f}};
  s.shape(tail, shade(pink, 0.9f));
  s.ellipse(body, {0.3f, 0.17f}, tilt, pink);
  std::vector<Vec2> neck;
  const Vec2 base = body + Vec2{0.22f, 0.06f};
  for (int i = 0; i <= 6; ++i) {
    const float t = static_cast<float>(i) / 6;
    const Vec2 upright{0.06f * std::sin(t * 2 * kPi) - 0.04f * t, 0.5f * t};
    const Vec2 ahead{0.5f * t, 0.06f * std::sin(t * kPi)};
    neck.push_back(base + upright + (ahead - upright) * tuck + Vec2{0, -0.06f * pose.head * t});
  }
  for (std::size_t i = 0; i + 1 < neck.size(); ++i) s.limb(neck[i], neck[i + 1], 0.075f, pink);
  const Vec2 head = neck.back() + Vec2{0.04f, 0.02f};
  s.circle(head, 0.08f, pink);
  s.ink();
  // The bent beak, pale with a black tip.
  const Vec2 beak[4] = {head + Vec2{0.05f, 0.03f}, head + Vec2{0.17f, 0.0f}, head + Vec2{0.18f, -0.07f},
                        head + Vec2{0.05f, -0.04f}};
  s.shape(beak, hexColor(0xfff1e6));
  s.ink();
  const Vec2 tip[3] = {head + Vec2{0.13f, 0.012f}, head + Vec2{0.18f, -0.075f}, head + Vec2{0.14f, -0.06f}};
  s.polygon(tip, black);
  s.eye(head + Vec2{0.01f, 0.02f}, 0.035f, pose.eyes, pose.dizzy, pose.knocked, {0.3f, 0});
  wing(s, w, pose.wings, false);
  s.ink();
  if (pose.dizzy > 0.5f) s.stars(head + Vec2{0, 0.12f}, {0.14f, 0.04f}, pose.stridePhase, 0.04f);
}

}  // namespace

void drawWinged(WorldPaint& paint, const MeshRenderer& renderer, MeshPart /*part*/) {
  if (renderer.mesh == "flamingo") drawFlamingo(paint, renderer);
  else drawBird(paint, renderer);
}

}  // namespace boltfall::art
