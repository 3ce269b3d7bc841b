// The people of the story stage, seen from the side: the policeman (navy uniform and peaked
// cap), the thief (striped shirt, mask and beanie), the girl (pink dress, ponytail), the hero
// (blue suit, red cape) and the kid who runs off (yellow shirt, red cap). One body for all of
// them, posed from the clip, dressed by who they are. A grown-up stands about 1.8 units tall,
// the kid 1.4, feet on the object's origin.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "art/story/cartoon.h"
#include "art/story/character_frame.h"
#include "art/story/story_meshes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"

namespace boltfall::art {
namespace {

// Draws one side-on figure, facing +x, from a table of proportions and colours chosen by the
// renderer's mesh name. drawPerson() turns the pose's angles into joint positions, building nested
// planes: the body on the board, the torso turned about the hips, the head turned about the neck.
// The part painters then work through one shared Sketch and assume that its plane has already been
// set to the one their coordinates are measured in. Depth comes purely from paint order, far limbs
// first and the near arm last, so moving a call changes what covers what.
constexpr float kPi = std::numbers::pi_v<float>;

enum class Who { Policeman, Thief, Girl, Hero, Kid };

struct Build {
  Who who;
  // Lengths in local units; limbW is the thickness of the thigh, from which the shins, arms, hands
  // and shoes take their sizes as fractions.
  float legLen, torsoLen, torsoW, headR, armLen, limbW;
  Color skin, top, bottom, shoes, hair;
};

constexpr Color kSkin = hexColor(0xf3c6a0);
constexpr Color kInk = hexColor(0x2a2038);

// Matches the mesh name exactly; a name that matches none of the four tests gets the kid's build.
// The braces fill Build by position, so its fields and these lists must keep the same order.
Build buildOf(std::string_view mesh) {
  if (mesh == "policeman")
    return {Who::Policeman, 0.78f, 0.48f, 0.46f, 0.26f, 0.6f, 0.17f, kSkin, hexColor(0x2f4a9a), hexColor(0x243a78),
            hexColor(0x2b2b33), hexColor(0x5a3a22)};
  if (mesh == "thief")
    return {Who::Thief, 0.76f, 0.46f, 0.42f, 0.26f, 0.6f, 0.16f, hexColor(0xe9b891), hexColor(0xf4f1ea),
            hexColor(0x3d4250), hexColor(0x2b2b33), hexColor(0x2b2b33)};
  if (mesh == "girl")
    return {Who::Girl, 0.68f, 0.42f, 0.36f, 0.26f, 0.54f, 0.14f, kSkin, hexColor(0xf27eb0), hexColor(0xf27eb0),
            hexColor(0xd9443f), hexColor(0x8a5230)};
  if (mesh == "hero")
    return {Who::Hero, 0.8f, 0.5f, 0.46f, 0.25f, 0.62f, 0.17f, kSkin, hexColor(0x2f6fdc), hexColor(0x2a5cc0),
            hexColor(0xe2403a), hexColor(0x2a2430)};
  return {Who::Kid, 0.52f, 0.36f, 0.34f, 0.25f, 0.46f, 0.14f, kSkin, hexColor(0xffc935), hexColor(0x3d7bd9),
          hexColor(0xf4f4f4), hexColor(0x7a4a2a)};
}

// Unit vector for a limb hanging from its joint: 0 points straight down, positive angles swing
// forward, and pi/2 gives (1, 0), level in front.
Vec2 dir(float radians) { return {std::sin(radians), -std::cos(radians)}; }

struct Leg {
  Vec2 hip, knee, ankle;
  float shin;  // angle of the shin
};

// Both halves of the leg are len / 2 long. The knee is subtracted, so a positive bend folds the
// shin backwards: swing 0.5 with knee 0.8 leaves the shin at -0.3, behind the vertical.
Leg legOf(Vec2 hip, float swing, float knee, float len) {
  Leg l;
  l.hip = hip;
  l.knee = hip + dir(swing) * (len / 2);
  l.shin = swing - knee;
  l.ankle = l.knee + dir(l.shin) * (len / 2);
  return l;
}

struct Arm {
  Vec2 shoulder, elbow, hand;
};

// Like legOf(), but the elbow is added, so a positive bend brings the forearm forward and up:
// swing 0.5 with elbow 0.8 puts it at 1.3, nearly level.
Arm armOf(Vec2 shoulder, float swing, float elbow, float len) {
  Arm a;
  a.shoulder = shoulder;
  a.elbow = shoulder + dir(swing) * (len / 2);
  a.hand = a.elbow + dir(swing + elbow) * (len / 2);
  return a;
}

void drawLeg(cartoon::Sketch& s, const Build& b, const Leg& l, bool far) {
  const Color trouser = far ? cartoon::farSide(b.bottom) : b.bottom;
  const Color shoe = far ? cartoon::farSide(b.shoes) : b.shoes;
  const bool bare = b.who == Who::Girl || b.who == Who::Kid;
  const Color shin = bare ? (far ? cartoon::farSide(b.skin) : b.skin) : trouser;
  // The girl's whole leg is skin, since her skirt hides the top of it; the kid has a
  // trouser-coloured thigh above a bare shin, which reads as shorts.
  s.limb(l.hip, l.knee, b.limbW, b.who == Who::Girl ? shin : trouser);
  s.limb(l.knee, l.ankle, b.limbW * 0.92f, shin);
  // The shoe follows half of the shin's angle, so a foot swung back tips without standing on end.
  const float tilt = (l.shin) * 0.5f;
  s.ellipse(l.ankle + Vec2{0.055f, -0.005f}, {b.limbW * 0.75f, b.limbW * 0.38f}, tilt, shoe);
}

void drawArm(cartoon::Sketch& s, const Build& b, const Arm& a, bool far) {
  const Color sleeve = far ? cartoon::farSide(b.top) : b.top;
  const Color skin = far ? cartoon::farSide(b.skin) : b.skin;
  const bool shortSleeves = b.who == Who::Kid || b.who == Who::Thief || b.who == Who::Girl;
  // The hero's gloves borrow the colour of his boots, as does his cape, so changing b.shoes
  // recolours all three.
  const Color glove = b.who == Who::Hero ? (far ? cartoon::farSide(b.shoes) : b.shoes) : skin;
  s.limb(a.shoulder, a.elbow, b.limbW * 0.85f, sleeve);
  s.limb(a.elbow, a.hand, b.limbW * 0.78f, shortSleeves ? skin : sleeve);
  s.circle(a.hand, b.limbW * 0.52f, glove);
}

// h is the head's centre and r its radius, with +x towards the face, so peaks and brims sit at
// positive x. Sizes are fractions of r and fit each head; drawPerson() must have set the head's
// plane.
void drawHat(cartoon::Sketch& s, const Build& b, Vec2 h, float r) {
  switch (b.who) {
    case Who::Policeman: {
      s.box({h.x - r * 0.95f, h.y + r * 0.55f}, {h.x + r * 0.95f, h.y + r * 1.15f}, r * 0.12f, hexColor(0x24356e));
      s.ellipse({h.x + r * 0.75f, h.y + r * 0.5f}, {r * 0.55f, r * 0.14f}, -0.1f, hexColor(0x1b1b22));
      s.ink();
      s.box({h.x - r * 0.95f, h.y + r * 0.55f}, {h.x + r * 0.95f, h.y + r * 0.72f}, 0, hexColor(0x151a33));
      s.ink();
      s.spot({h.x + r * 0.45f, h.y + r * 0.9f}, {r * 0.16f, r * 0.16f}, 0, hexColor(0xf5c542));
      break;
    }
    case Who::Thief: {
      s.ellipse({h.x - r * 0.05f, h.y + r * 0.42f}, {r * 1.02f, r * 0.72f}, 0, hexColor(0x2e2e38));
      s.ink();
      s.box({h.x - r * 1.02f, h.y + r * 0.28f}, {h.x + r * 0.98f, h.y + r * 0.55f}, r * 0.12f, hexColor(0x3c3c48));
      s.ink();
      break;
    }
    case Who::Kid: {
      s.ellipse({h.x + r * 0.95f, h.y + r * 0.52f}, {r * 0.6f, r * 0.15f}, 0.05f, hexColor(0xc8312c));
      s.ellipse({h.x - r * 0.02f, h.y + r * 0.5f}, {r * 1.0f, r * 0.62f}, 0, hexColor(0xe2403a));
      s.ink();
      s.spot({h.x - r * 0.05f, h.y + r * 1.08f}, {r * 0.14f, r * 0.1f}, 0, hexColor(0xffffff));
      break;
    }
    case Who::Hero: {
      s.ellipse({h.x - r * 0.1f, h.y + r * 0.55f}, {r * 0.98f, r * 0.5f}, 0.1f, b.hair);
      s.ellipse({h.x + r * 0.55f, h.y + r * 0.85f}, {r * 0.4f, r * 0.22f}, 0.5f, b.hair);
      s.ink();
      break;
    }
    case Who::Girl: {
      s.ellipse({h.x + r * 0.05f, h.y + r * 0.55f}, {r * 1.0f, r * 0.52f}, 0.05f, b.hair);
      s.ink();
      // A bow on top.
      const Vec2 c{h.x - r * 0.35f, h.y + r * 1.0f};
      const Vec2 left[3] = {c, c + Vec2{-r * 0.4f, r * 0.22f}, c + Vec2{-r * 0.4f, -r * 0.22f}};
      const Vec2 right[3] = {c, c + Vec2{r * 0.4f, -r * 0.22f}, c + Vec2{r * 0.4f, r * 0.22f}};
      s.shape(left, hexColor(0xe2403a));
      s.shape(right, hexColor(0xe2403a));
      s.circle(c, r * 0.12f, hexColor(0xe2403a));
      s.ink();
      break;
    }
  }
}

void drawFace(cartoon::Sketch& s, const Build& b, const BodyPose& pose, Vec2 h, float r) {
  const Color ink = s.inkColor();
  if (b.who == Who::Thief) {
    // The burglar's mask, eyes peering through it.
    s.box({h.x - r * 0.2f, h.y - r * 0.02f}, {h.x + r * 1.02f, h.y + r * 0.36f}, r * 0.15f, hexColor(0x1d1d24));
    s.ink();
  }
  const float eyeR = r * 0.2f;
  s.eye({h.x + r * 0.18f, h.y + r * 0.16f}, eyeR * 0.9f, pose.eyes, pose.dizzy, pose.knocked);
  // The front eye is full size and the rear one a tenth smaller.
  s.eye({h.x + r * 0.62f, h.y + r * 0.16f}, eyeR, pose.eyes, pose.dizzy, pose.knocked);
  // Brows: raised in a fright, knitted in a fight.
  const float worry = pose.sad - 0.5f * pose.mouth * (1 - pose.sad);
  // Sadness cancels the mouth's share. With sad 1, worry is 1 and the brow runs from 0.52 r at the
  // rear down to 0.38 r in front; with sad 0 and mouth 1, worry is -0.5 and it runs from 0.43 r up
  // to 0.47 r.
  const Vec2 brow[2] = {{h.x + r * 0.45f, h.y + r * (0.46f + 0.06f * worry)}, {h.x + r * 0.8f, h.y + r * (0.44f - 0.06f * worry)}};
  // The face is painted after the hat, so a brow on the thief would lie across his beanie's band,
  // which spans 0.28 r to 0.55 r.
  if (b.who != Who::Thief) s.line(brow, r * 0.09f, ink);
  // Nose and mouth.
  s.circle({h.x + r * 0.98f, h.y - r * 0.04f}, r * 0.15f, shade(b.skin, 0.95f));
  s.ink();
  if (b.who == Who::Policeman) {
    s.ellipse({h.x + r * 0.78f, h.y - r * 0.24f}, {r * 0.26f, r * 0.1f}, 0.05f, b.hair);
    s.ink();
  }
  const Vec2 m{h.x + r * 0.62f, h.y - r * 0.45f};
  if (pose.mouth > 0.15f) {
    // Half the mouth's height: 0.11 r just past the threshold, 0.28 r at mouth 1. The tongue is
    // sized from it, so it stays inside the lower half.
    const float open = r * (0.08f + 0.2f * pose.mouth);
    s.spot(m, {r * 0.2f, open}, 0, hexColor(0x6b2030));
    s.spot(m + Vec2{0, -open * 0.45f}, {r * 0.12f, open * 0.4f}, 0, hexColor(0xe86a6a));
  } else {
    // A positive curve lifts the ends and drops the middle into a smile; sad above 0.5 flips the
    // sign into a frown.
    const float curve = (pose.sad > 0.5f ? -1.0f : 1.0f) * r * 0.1f;
    const Vec2 smile[3] = {m + Vec2{-r * 0.18f, curve * 0.6f}, m + Vec2{0, -curve * 0.6f}, m + Vec2{r * 0.16f, curve * 0.6f}};
    s.line(smile, r * 0.07f, ink);
  }
  if (b.who == Who::Girl || b.who == Who::Kid)
    s.spot({h.x + r * 0.55f, h.y - r * 0.2f}, {r * 0.13f, r * 0.08f}, 0, hexColor(0xff8a8a, 0.6f));
}

// Works with the origin at the hips, x from -w / 2 to w / 2 and y up to len, so the caller must
// shift the plane there first. Marks placed by len move with a squashed torso; those at fixed
// heights stay put.
void drawTorsoDetails(cartoon::Sketch& s, const Build& b, float len, float w) {
  switch (b.who) {
    case Who::Policeman: {
      const Vec2 belt[2] = {{-w / 2 + 0.01f, 0.06f}, {w / 2 - 0.01f, 0.06f}};
      s.line(belt, 0.07f, hexColor(0x1b1b22));
      s.spot({w * 0.25f, 0.06f}, {0.04f, 0.035f}, 0, hexColor(0xf5c542));
      s.spot({w * 0.18f, len * 0.68f}, {0.05f, 0.05f}, 0, hexColor(0xf5c542));
      for (int i = 0; i < 3; ++i) s.spot({w * 0.4f, 0.15f + 0.11f * static_cast<float>(i)}, {0.018f, 0.018f}, 0, hexColor(0xd9d9e6));
      break;
    }
    case Who::Thief:
      for (int i = 0; i < 3; ++i) {
        const float y = 0.1f + 0.13f * static_cast<float>(i);
        const Vec2 band[2] = {{-w / 2 + 0.015f, y}, {w / 2 - 0.015f, y}};
        s.line(band, 0.06f, hexColor(0x2b2b33));
      }
      break;
    case Who::Hero: {
      const Vec2 belt[2] = {{-w / 2 + 0.01f, 0.05f}, {w / 2 - 0.01f, 0.05f}};
      s.line(belt, 0.06f, hexColor(0xffd23f));
      s.star({w * 0.12f, len * 0.6f}, 0.09f, hexColor(0xffd23f));
      break;
    }
    case Who::Kid: {
      const Vec2 stripe[2] = {{-w / 2 + 0.015f, len * 0.55f}, {w / 2 - 0.015f, len * 0.55f}};
      s.line(stripe, 0.05f, hexColor(0xf08a24));
      break;
    }
    case Who::Girl:
      s.spot({w * 0.3f, len * 0.75f}, {0.035f, 0.035f}, 0, hexColor(0xffffff, 0.9f));
      s.spot({w * 0.3f, len * 0.5f}, {0.035f, 0.035f}, 0, hexColor(0xffffff, 0.9f));
      break;
  }
}

}  // namespace

void drawPerson(WorldPaint& paint, const MeshRenderer& renderer, MeshPart /*part*/) {
  Build b = buildOf(renderer.mesh);
  // Legs, torso and head plus two small gaps; the policeman comes to 0.78 + 0.05 + 0.48 + 0.04 +
  // 0.52 = 1.87. Lift, bob and shake are fractions of this, so a smaller figure hops less high.
  const float height = b.legLen + 0.05f + b.torsoLen + 0.04f + 2 * b.headR;
  // The bounds reach a full height to both sides because a figure lying down stretches out
  // sideways from its feet.
  CharacterFrame frame(paint, renderer, {-height * 1.05f, -0.35f * height}, {height * 1.05f, height * 1.3f}, height);
  if (frame.skip()) return;
  b.top = frame.main(b.top);
  if (b.who == Who::Girl) b.bottom = b.top;
  const BodyPose& pose = frame.pose();
  const float lift = (pose.lift + pose.bob) * height;

  // Lying down turns the figure onto its back about its feet, resting on the ground.
  const float lie = std::clamp(pose.lie, 0.0f, 1.0f);
  Affine2 body = frame.board().at;
  // The shift is composed before the turn, so it acts in the board's upright axes and lift still
  // means up when the figure lies down. Nearly half the torso's width is added with lie, to rest
  // the back, not the middle line, on the ground.
  body = compose(body, shifted({pose.shake * height, lift + lie * b.torsoW * 0.45f}));
  body = compose(body, turnAbout({0, 0}, lie * kPi / 2));
  frame.shadow(0.3f + lie * height * 0.5f, -lie * height * 0.45f, lift);

  // Legs first, to find how high the hips stand with both feet on or above the ground.
  float hipY = 0;
  // The leg that reaches lower sets the hip height, so bent knees lower the whole body and the
  // other foot hangs in the air. Adding half a shoe's height puts the sole at y 0: straight
  // policeman's legs give 0.78 + 0.065.
  for (int i = 0; i < 2; ++i) hipY = std::max(hipY, -legOf({0, 0}, pose.legs[i], pose.knees[i], b.legLen).ankle.y);
  hipY += b.limbW * 0.38f;
  const Vec2 hip{0, hipY};
  const Leg legs[2] = {legOf(hip + Vec2{0.03f, 0}, pose.legs[0], pose.knees[0], b.legLen),
                       legOf(hip - Vec2{0.03f, 0}, pose.legs[1], pose.knees[1], b.legLen)};

  // Only what is drawn in this plane leans; the legs stay in the body plane. The turn is about the
  // hip without moving the origin, so shoulders, neck and hips share the legs' coordinates.
  const Affine2 torso = compose(body, turnAbout(hip, -pose.lean));
  const float len = b.torsoLen * pose.squash;
  const Vec2 shoulder{hip.x + 0.01f, hip.y + len - 0.08f};
  const Arm nearArm = armOf(shoulder + Vec2{0.03f, 0}, pose.arms[0], pose.elbows[0], b.armLen);
  const Arm farArm = armOf(shoulder - Vec2{0.03f, 0}, pose.arms[1], pose.elbows[1], b.armLen);
  const Vec2 neck{hip.x + 0.03f, hip.y + len + 0.02f};
  const Affine2 headAt = compose(torso, turnAbout(neck, pose.head));
  const float r = b.headR;
  // The head sinks 0.08 r towards the neck, which closes the 0.02 gap above the torso: for r 0.26
  // that is 0.021, so the chin just meets the collar.
  const Vec2 h = neck + Vec2{0.04f, r * 0.92f};

  cartoon::Sketch s(paint.surface.batch(), body, frame.inkPixels(), kInk, frame.alpha());
  // Behind the body: the far arm, the far leg, the hero's cape, the girl's hair.
  s.setPlane(torso);
  drawArm(s, b, farArm, true);
  s.setPlane(body);
  drawLeg(s, b, legs[1], true);
  s.ink();
  if (b.who == Who::Hero) {
    // The hem trails further back with running and lift, and ripples twice per unit of
    // stridePhase: 0.12 give or take 0.04 when standing, about 0.42 at stride 1.
    const float flap = 0.12f + 0.3f * pose.stride + 0.04f * std::sin(2 * kPi * 2 * pose.stridePhase) + 0.15f * pose.lift;
    const Vec2 cape[4] = {{shoulder.x + 0.12f, shoulder.y + 0.04f},
                          {shoulder.x - 0.2f, shoulder.y + 0.06f},
                          {hip.x - 0.3f - flap, hip.y - 0.42f},
                          {hip.x - 0.02f - flap * 0.5f, hip.y - 0.5f}};
    s.setPlane(torso);
    s.shape(cape, b.shoes);
    s.ink();
  }
  if (b.who == Who::Girl) {
    s.setPlane(headAt);
    s.ellipse(h + Vec2{-r * 0.35f, -r * 0.45f}, {r * 0.8f, r * 1.05f}, -0.15f, b.hair);
    s.ellipse(h + Vec2{-r * 1.05f, r * 0.05f}, {r * 0.32f, r * 0.6f}, 0.7f - 0.3f * pose.stride, b.hair);
    s.ink();
  }

  // The body and the near leg, as one shape.
  s.setPlane(body);
  drawLeg(s, b, legs[0], false);
  s.setPlane(torso);
  const float w = b.torsoW;
  s.box({hip.x - w / 2, hip.y - 0.05f}, {hip.x + w / 2, hip.y + len}, w * 0.38f, b.top);
  if (b.who == Who::Girl) {
    // The skirt starts above the hips, to overlap the torso box, and ends 0.3 below them, flaring
    // 0.14 on each side; painted after the near leg, it covers the thigh.
    const Vec2 skirt[4] = {{hip.x - w / 2 - 0.02f, hip.y + 0.16f}, {hip.x + w / 2 + 0.02f, hip.y + 0.16f},
                           {hip.x + w / 2 + 0.16f, hip.y - 0.3f}, {hip.x - w / 2 - 0.16f, hip.y - 0.3f}};
    s.shape(skirt, b.top);
  }
  s.ink();
  const Affine2 torsoAtHip = compose(torso, shifted(hip));
  s.setPlane(torsoAtHip);
  drawTorsoDetails(s, b, len, w);

  // The head.
  s.setPlane(headAt);
  s.circle(h + Vec2{-r * 0.15f, 0}, r * 0.22f, b.skin);  // the ear
  s.circle(h, r, b.skin);
  s.ink();
  // The hat goes on before the face, so the thief's mask and eyes lie over the edge of his beanie.
  drawHat(s, b, h, r);
  drawFace(s, b, pose, h, r);
  if (pose.dizzy > 0.5f) s.stars(h + Vec2{0, r * 1.25f}, {r * 1.1f, r * 0.3f}, pose.stridePhase, r * 0.28f);

  // The near arm over everything.
  s.setPlane(torso);
  drawArm(s, b, nearArm, false);
  s.ink();
  // Level is about 1.57, so 2.0 means the upper arm is raised well above the shoulder, some 25
  // degrees past level.
  if (b.who == Who::Policeman && pose.arms[0] > 2.0f) {
    // A whistle-blowing wave of the hand shows the palm.
    s.spot(nearArm.hand, {b.limbW * 0.25f, b.limbW * 0.25f}, 0, shade(b.skin, 1.05f));
  }
}

}  // namespace boltfall::art
