// The giant ape: a huge dark gorilla 5 units tall, seen three-quarters from the front so that it
// can beat the air with both fists, roar at the camera and lift the girl in its near hand. Posed
// by ape_rig.h; feet on the object's origin.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/story/ape_rig.h"
#include "art/story/cartoon.h"
#include "art/story/character_frame.h"
#include "art/story/story_meshes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"

namespace boltfall::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHeight = 5;
constexpr Color kInk = hexColor(0x1c1624);
constexpr Color kSkin = hexColor(0x9b8676);

void arm(cartoon::Sketch& s, const ApeRig& r, int i, Color fur, Color skin) {
  s.taper(r.shoulders[i], r.elbows[i], 0.78f, 0.62f, fur);
  s.taper(r.elbows[i], r.hands[i], 0.62f, 0.5f, fur);
  s.circle(r.hands[i], 0.34f, skin);
}

}  // namespace

void drawApe(WorldPaint& paint, const MeshRenderer& renderer, MeshPart /*part*/) {
  CharacterFrame frame(paint, renderer, {-5.2f, -1.2f}, {5.2f, 7.8f}, kHeight);
  if (frame.skip()) return;
  const BodyPose& pose = frame.pose();
  const Color fur = frame.main(hexColor(0x4b4442));
  const Color farFur = cartoon::farSide(fur);
  const ApeRig r = apeRig(pose);

  const float lie = std::clamp(pose.lie, 0.0f, 1.0f);
  // The same lying down as apeLying().
  const Vec2 o = apeLying(pose, {0, 0}), x = apeLying(pose, {1, 0}) - o, y = apeLying(pose, {0, 1}) - o;
  const Affine2 at = compose(frame.board().at, Affine2{o, x, y});
  frame.shadow(1.5f + lie * 2.2f, -lie * 2.2f, r.lift);
  cartoon::Sketch s(paint.surface.batch(), at, frame.inkPixels(), kInk, frame.alpha());

  // The far arm and leg behind the body.
  arm(s, r, 1, farFur, cartoon::farSide(kSkin));
  s.taper(r.hip + Vec2{-0.5f, 0.1f}, r.knees[1], 0.85f, 0.7f, farFur);
  s.taper(r.knees[1], r.feet[1], 0.7f, 0.62f, farFur);
  s.ellipse(r.feet[1] + Vec2{-0.1f, -0.05f}, {0.48f, 0.22f}, 0, cartoon::farSide(kSkin));
  s.ink();

  // The body: a great barrel from the hips to the shoulders, and the near leg.
  const float lean = -pose.lean;
  const Vec2 mid = (r.hip + r.neck) * 0.5f;
  const Vec2 up = r.neck - r.hip;
  const float tall = std::sqrt(up.x * up.x + up.y * up.y);
  const float bodyTurn = std::atan2(up.y, up.x) - kPi / 2;
  s.ellipse(mid + Vec2{0, -0.05f}, {1.25f, tall * 0.56f}, bodyTurn, fur);
  s.ellipse(r.neck + Vec2{0.05f, -0.35f}, {1.15f, 0.62f}, bodyTurn, fur);  // the shoulders' hump
  s.taper(r.hip + Vec2{0.5f, 0.1f}, r.knees[0], 0.9f, 0.72f, fur);
  s.taper(r.knees[0], r.feet[0], 0.72f, 0.64f, fur);
  s.ellipse(r.feet[0] + Vec2{0.1f, -0.05f}, {0.5f, 0.23f}, 0, kSkin);
  s.ink();
  // A bare chest.
  s.spot(r.chest + Vec2{0.22f, 0.2f}, {0.68f, 0.62f}, bodyTurn, lerp(fur, kSkin, 0.55f));
  s.spot(r.chest + Vec2{0.2f, -0.55f}, {0.5f, 0.45f}, bodyTurn, lerp(fur, kSkin, 0.35f));
  const Vec2 pecs[3] = {r.chest + Vec2{-0.35f, 0.1f}, r.chest + Vec2{0.2f, -0.12f}, r.chest + Vec2{0.72f, 0.12f}};
  s.line(pecs, 0.06f, shade(fur, 0.7f));

  // The head, three-quarters on: a dark skull with a crest, a pale face, a heavy brow.
  s.setPlane(compose(at, turnAbout(r.neck, pose.head * 0.3f)));
  const Vec2 h = r.head;
  s.ellipse(h + Vec2{-0.05f, 0.12f}, {0.62f, 0.66f}, lean, fur);
  s.ellipse(h + Vec2{-0.15f, 0.62f}, {0.32f, 0.2f}, lean + 0.3f, fur);
  s.ink();
  const float jaw = 0.18f + 0.42f * pose.mouth;
  s.ellipse(h + Vec2{0.16f, -0.12f - jaw * 0.25f}, {0.5f, 0.32f + jaw * 0.3f}, 0, kSkin);
  s.ellipse(h + Vec2{0.14f, 0.22f}, {0.5f, 0.2f}, 0.05f, shade(kSkin, 0.85f));
  s.ink();
  // Eyes under the brow, nostrils, and the mouth: shut and grumpy, or a roar full of teeth.
  // The brows' inner ends drop in a rage and rise in sorrow.
  const float inner = 0.06f * pose.sad - 0.08f * pose.mouth;
  for (int i = 0; i < 2; ++i) {
    const Vec2 e = h + Vec2{-0.05f + 0.4f * static_cast<float>(i), 0.12f};
    s.eye(e, 0.11f, pose.eyes, pose.dizzy, pose.knocked, {0.3f, 0});
    const float left = i == 0 ? 0.0f : inner, right = i == 0 ? inner : 0.0f;
    const Vec2 brow[2] = {e + Vec2{-0.14f, 0.14f + left}, e + Vec2{0.14f, 0.14f + right}};
    s.line(brow, 0.08f, kInk);
  }
  for (int i = 0; i < 2; ++i) s.spot(h + Vec2{0.08f + 0.16f * static_cast<float>(i), -0.06f}, {0.05f, 0.04f}, 0, kInk);
  const Vec2 m = h + Vec2{0.17f, -0.3f - jaw * 0.35f};
  if (pose.mouth > 0.15f) {
    const float open = 0.06f + 0.26f * pose.mouth;
    s.spot(m, {0.3f, open}, 0, hexColor(0x5a1a26));
    s.spot(m + Vec2{0, -open * 0.5f}, {0.18f, open * 0.35f}, 0, hexColor(0xd85c66));
    for (float x : {-0.2f, 0.2f}) {
      const Vec2 fang[3] = {m + Vec2{x - 0.05f, open * 0.8f}, m + Vec2{x + 0.05f, open * 0.8f}, m + Vec2{x, open * 0.15f}};
      s.polygon(fang, Color{1, 1, 1, 1});
    }
  } else {
    const Vec2 mouth[3] = {m + Vec2{-0.22f, -0.02f}, m + Vec2{0, 0.02f}, m + Vec2{0.22f, -0.02f}};
    s.line(mouth, 0.05f, kInk);
  }
  if (pose.dizzy > 0.5f) s.stars(h + Vec2{0, 0.85f}, {0.8f, 0.2f}, pose.stridePhase, 0.16f);

  // The near arm over the body.
  s.setPlane(at);
  arm(s, r, 0, fur, kSkin);
  s.ink();
  // Knuckles.
  for (int i = 0; i < 2; ++i) {
    const float sign = i == 0 ? 1.0f : -1.0f;
    const Vec2 c = r.hands[0] + Vec2{0.12f * sign, -0.05f};
    s.spot(c, {0.05f, 0.05f}, 0, shade(kSkin, 0.75f));
  }
}

}  // namespace boltfall::art
