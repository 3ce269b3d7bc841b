// The four-legged animals of the story stage, seen from the side: tiger, elephant, pig, cat,
// dog, rabbit, zebra, fox and deer. One body (a round trunk on four legs, a neck, a head, a
// tail) posed from the clip, shaped and coloured by the animal: stripes, a trunk and a great ear,
// a snout and a curled tail, long ears, a bushy tail, antlers. Feet on the object's origin;
// about a unit tall for the small ones, two for the elephant.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "art/story/cartoon.h"
#include "art/story/character_frame.h"
#include "art/story/story_meshes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/surface.h"
#include "platform/render/world_paint.h"

namespace boltfall::art {
namespace {

// Draws one animal per call by turning a table of proportions and a clip's pose into shapes laid
// down from back to front. drawAnimal looks up the Body, works out hips, feet and the lift that
// sets the lowest foot at ground height, then passes the results to the part-drawing helpers. They
// share one Sketch, so the order of calls decides what covers what, and ink() closes a group of
// shapes before marks go over it. Once the plane is switched to the head's, later shapes turn with
// the head, which is why body and collar come first.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kInk = hexColor(0x2a2038);

enum class Kind { Tiger, Elephant, Pig, Cat, Dog, Rabbit, Zebra, Fox, Deer };

// Units of the animal's own plane (world units at scale 1).
struct Body {
  // The kind picks the drawing branches in the helpers, while the numbers set the size. bodyOf
  // fills this struct by position, so moving a field means moving the value in each of its rows.
  Kind kind;
  Vec2 trunk;   // half length and half height of the round body
  float legLen, legW;
  Vec2 head;    // the head's centre from the top front of the body
  float headR;
  float tailLen, tailW;
  Color coat, belly, feet, accent;
};

// Matches the mesh name exactly, case included. A name that fits no row falls through to the deer,
// so an animal added without its own row here is drawn as one.
Body bodyOf(std::string_view mesh) {
  if (mesh == "tiger")
    return {Kind::Tiger, {0.72f, 0.32f}, 0.52f, 0.2f, {0.3f, 0.14f}, 0.35f, 0.8f, 0.1f, hexColor(0xf28a1e),
            hexColor(0xfff0d8), hexColor(0xfff0d8), hexColor(0x2a2030)};
  if (mesh == "elephant")
    return {Kind::Elephant, {0.95f, 0.62f}, 0.7f, 0.38f, {0.3f, -0.05f}, 0.52f, 0.45f, 0.07f, hexColor(0x9eabbd),
            hexColor(0xb8c3d1), hexColor(0xe8e2d4), hexColor(0xf7f2e6)};
  if (mesh == "pig")
    return {Kind::Pig, {0.5f, 0.3f}, 0.26f, 0.15f, {0.14f, -0.04f}, 0.27f, 0.22f, 0.045f, hexColor(0xf7a8ba),
            hexColor(0xfbc3cf), hexColor(0x9a5b66), hexColor(0xe4808f)};
  if (mesh == "cat")
    return {Kind::Cat, {0.34f, 0.17f}, 0.3f, 0.1f, {0.15f, 0.12f}, 0.19f, 0.5f, 0.07f, hexColor(0x8e93a8),
            hexColor(0xe9e9f0), hexColor(0xe9e9f0), hexColor(0x62667c)};
  if (mesh == "dog")
    return {Kind::Dog, {0.4f, 0.21f}, 0.36f, 0.13f, {0.17f, 0.16f}, 0.22f, 0.34f, 0.08f, hexColor(0xcf9150),
            hexColor(0xf6e4c8), hexColor(0xf6e4c8), hexColor(0x7a4a28)};
  if (mesh == "rabbit")
    return {Kind::Rabbit, {0.27f, 0.2f}, 0.18f, 0.12f, {0.1f, 0.12f}, 0.17f, 0.1f, 0.12f, hexColor(0xe8e1da),
            hexColor(0xfaf7f3), hexColor(0xfaf7f3), hexColor(0xf4a3b4)};
  if (mesh == "zebra")
    return {Kind::Zebra, {0.68f, 0.33f}, 0.78f, 0.17f, {0.26f, 0.42f}, 0.28f, 0.55f, 0.06f, hexColor(0xfbfbf8),
            hexColor(0xfbfbf8), hexColor(0x2a2a30), hexColor(0x26262e)};
  if (mesh == "fox")
    return {Kind::Fox, {0.38f, 0.18f}, 0.3f, 0.11f, {0.16f, 0.13f}, 0.2f, 0.5f, 0.2f, hexColor(0xeb6e2a),
            hexColor(0xfdf4ea), hexColor(0x3a2a2a), hexColor(0xfdf4ea)};
  return {Kind::Deer, {0.56f, 0.28f}, 0.72f, 0.13f, {0.24f, 0.5f}, 0.22f, 0.14f, 0.1f, hexColor(0xbd7d45),
          hexColor(0xf6e6cf), hexColor(0x4a3426), hexColor(0xe9d2a8)};
}

// Unit vector for a leg angle: 0 points straight down, and a positive angle swings towards +x, the
// way the animal faces. tailPoints and drawTrunk measure their angles from +x instead, so the two
// kinds of angle must not be mixed.
Vec2 dir(float radians) { return {std::sin(radians), -std::cos(radians)}; }
// Turns a vector counterclockwise about the origin for positive radians. Nose down is clockwise
// for an animal facing +x, so drawAnimal negates the pose's lean before using this.
Vec2 turn(Vec2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Leg {
  Vec2 hip, knee, foot;
};

// Splits the leg into two equal halves. The knee's bend is taken away from the swing for the lower
// half, which folds it backwards: swing 0.5 and knee 0.3 leave the shin at 0.2. Bending shortens
// the reach, and drawAnimal makes up for that by measuring the lowest foot.
Leg legOf(Vec2 hip, float swing, float knee, float len) {
  Leg l{hip, hip + dir(swing) * (len * 0.5f), {}};
  l.foot = l.knee + dir(swing - knee) * (len * 0.5f);
  return l;
}

void drawLeg(cartoon::Sketch& s, const Body& b, const Leg& l, bool far) {
  const Color coat = far ? cartoon::farSide(b.coat) : b.coat;
  const Color foot = far ? cartoon::farSide(b.feet) : b.feet;
  const float w = b.legW;
  // The shin starts at the width where the thigh ends, 0.9 of the leg's width, so the knee shows
  // no step. Change both together.
  s.taper(l.hip, l.knee, w * 1.15f, w * 0.9f, coat);
  s.taper(l.knee, l.foot, w * 0.9f, w * 0.85f, coat);
  switch (b.kind) {
    case Kind::Elephant: s.ellipse(l.foot + Vec2{0.02f, 0.02f}, {w * 0.55f, w * 0.22f}, 0, coat); break;
    case Kind::Pig:
    case Kind::Zebra:
    case Kind::Deer: s.box(l.foot + Vec2{-w * 0.42f, -0.01f}, l.foot + Vec2{w * 0.45f, w * 0.5f}, w * 0.2f, foot); break;
    default: s.ellipse(l.foot + Vec2{w * 0.15f, w * 0.12f}, {w * 0.6f, w * 0.34f}, 0, foot); break;
  }
}

// Bands across a leg, for the zebra and the tiger.
void legBands(cartoon::Sketch& s, const Leg& l, float w, Color c, int count) {
  for (int i = 0; i < count; ++i) {
    // Spreads the bands over the middle half of the leg: three bands give 0.25, 0.5 and 0.75. The
    // max keeps a single band from dividing by zero and leaves it at 0.25, halfway down the thigh.
    const float t = 0.25f + 0.5f * static_cast<float>(i) / std::max(1, count - 1);
    // The fraction runs over both halves of the leg, so each half rescales it to 0..1. At exactly
    // 0.5 the lower branch is taken and gives the knee itself.
    const Vec2 a = t < 0.5f ? l.hip + (l.knee - l.hip) * (t * 2) : l.knee + (l.foot - l.knee) * (t * 2 - 1);
    const Vec2 along = t < 0.5f ? l.knee - l.hip : l.foot - l.knee;
    const float len = std::sqrt(along.x * along.x + along.y * along.y);
    // A half of no length has no direction to stand across, and the division below would fail.
    if (len < 1e-4f) continue;
    const Vec2 n{-along.y / len * w * 0.42f, along.x / len * w * 0.42f};
    const Vec2 band[2] = {a - n, a + n};
    s.line(band, w * 0.22f, c);
  }
}

// A tail as a chain of rods from `base`, curling by `curl` a piece.
std::vector<Vec2> tailPoints(Vec2 base, float angle, float curl, float len, int pieces) {
  // Returns one point more than there are pieces, the base included. The angle changes after each
  // rod, so the last of four rods lies at the starting angle plus three curls. The pieces share
  // the length equally, which keeps the tail's total length the same however it curls.
  std::vector<Vec2> pts{base};
  for (int i = 0; i < pieces; ++i) {
    pts.push_back(pts.back() + Vec2{std::cos(angle), std::sin(angle)} * (len / static_cast<float>(pieces)));
    angle += curl;
  }
  return pts;
}

void drawTail(cartoon::Sketch& s, const Body& b, Vec2 base, const BodyPose& pose) {
  const float wag = pose.tail;
  switch (b.kind) {
    case Kind::Pig: {
      // A corkscrew.
      std::vector<Vec2> curl;
      for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12;
        // Winds 1.2 turns (2.4 pi) while the radius shrinks from 0.06 to 0.036 and the centre
        // slides backwards, which opens the circle into a spiral. The wag only shifts the starting
        // angle.
        const float a = kPi * 0.9f + t * 2.4f * kPi + wag;
        curl.push_back(base + Vec2{-0.05f - 0.07f * t, 0.02f} + Vec2{std::cos(a), std::sin(a)} * (0.06f * (1 - 0.4f * t)));
      }
      s.ink();
      // The outline is made by hand: a wide dark stroke, then a narrower one in the coat's colour
      // over it. Swapping the two would hide the coat.
      s.line(curl, b.tailW * 0.8f, s.inkColor());
      s.line(curl, b.tailW * 0.45f, b.coat);
      return;
    }
    case Kind::Rabbit: s.circle(base + Vec2{-0.03f, 0.02f + 0.02f * wag}, 0.09f, b.belly); return;
    case Kind::Elephant: {
      // The angle is a little behind straight down, so this tail hangs where most others start out
      // backwards.
      const std::vector<Vec2> p = tailPoints(base, -kPi * 0.6f + 0.3f * wag, -0.1f, b.tailLen, 3);
      for (std::size_t i = 0; i + 1 < p.size(); ++i) s.limb(p[i], p[i + 1], b.tailW, b.coat);
      s.ellipse(p.back(), {0.05f, 0.08f}, 0, b.coat);
      return;
    }
    default: break;
  }
  // Raised and curving for cats and tigers, bushy for the fox, a tuft for the zebra.
  float angle = kPi * 0.85f + wag * 0.6f, curl = -0.3f;
  if (b.kind == Kind::Cat) {
    angle = kPi * 0.7f + wag * 0.6f;
    curl = -0.35f;
  } else if (b.kind == Kind::Fox) {
    angle = kPi * 1.05f + wag * 0.4f;
    curl = 0.12f;
  } else if (b.kind == Kind::Zebra || b.kind == Kind::Deer) {
    angle = kPi * 1.35f + wag * 0.5f;
    curl = 0.05f;
  } else if (b.kind == Kind::Dog) {
    angle = kPi * 0.7f + wag * 0.8f;
    curl = -0.2f;
  }
  const int pieces = b.kind == Kind::Fox ? 3 : 4;
  const std::vector<Vec2> p = tailPoints(base, angle, curl, b.tailLen, pieces);
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(p.size() - 1);
    // The width at the end of a piece is worked out at the next piece's start, so neighbours meet
    // without a step. The tail thins to 0.7 of its width at the tip.
    float w0 = b.tailW * (1 - 0.3f * t), w1 = b.tailW * (1 - 0.3f * (t + 1.0f / static_cast<float>(pieces)));
    if (b.kind == Kind::Fox) {
      // A half sine makes the brush thickest in the middle: with three pieces the widths are 0.6,
      // about 1.29, 1.29 and 0.6 of the tail's width.
      w0 = b.tailW * (0.6f + 0.8f * std::sin(kPi * t));
      w1 = b.tailW * (0.6f + 0.8f * std::sin(kPi * (t + 1.0f / static_cast<float>(pieces))));
    }
    s.taper(p[i], p[i + 1], w0, w1, b.coat);
  }
  if (b.kind == Kind::Fox) s.ellipse(p.back(), {b.tailW * 0.55f, b.tailW * 0.5f}, 0, b.belly);
  if (b.kind == Kind::Zebra) s.ellipse(p.back(), {0.06f, 0.1f}, angle, b.accent);
  s.ink();
  if (b.kind == Kind::Tiger || b.kind == Kind::Cat) {
    // Bands go on the inner joints only, three for a tail of four pieces. The base is left out and
    // the tip gets its own dark circle below.
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
      const Vec2 d = p[i + 1] - p[i];
      const float l = std::sqrt(d.x * d.x + d.y * d.y);
      if (l < 1e-4f) continue;
      const Vec2 n{-d.y / l * b.tailW * 0.5f, d.x / l * b.tailW * 0.5f};
      const Vec2 band[2] = {p[i] - n, p[i] + n};
      s.line(band, b.tailW * 0.35f, b.accent);
    }
    s.circle(p.back(), b.tailW * 0.5f, b.accent);
    s.ink();
  }
}

void drawEars(cartoon::Sketch& s, const Body& b, Vec2 h, float r, bool far, const BodyPose& pose) {
  const Color coat = far ? cartoon::farSide(b.coat) : b.coat;
  // Offsets are in head radii. The far ear sits 0.4 of a radius behind the near one, so both show
  // from the side.
  const float dx = far ? -0.35f : 0.05f;
  switch (b.kind) {
    case Kind::Tiger: s.circle(h + Vec2{r * (dx - 0.05f), r * 0.85f}, r * 0.3f, coat); break;
    case Kind::Cat:
    case Kind::Fox: {
      const Vec2 base = h + Vec2{r * (dx - 0.05f), r * 0.55f};
      const Vec2 ear[3] = {base + Vec2{-r * 0.38f, 0}, base + Vec2{r * 0.38f, 0}, base + Vec2{-r * 0.1f, r * 0.85f}};
      s.shape(ear, coat);
      break;
    }
    case Kind::Dog: {
      const Vec2 base = h + Vec2{r * (dx - 0.25f), r * 0.55f};
      s.ellipse(base + Vec2{-r * 0.15f, -r * 0.45f}, {r * 0.28f, r * 0.6f}, -0.35f + 0.2f * pose.stride, far ? coat : shade(b.accent, 1.3f));
      break;
    }
    case Kind::Pig: {
      const Vec2 base = h + Vec2{r * (dx - 0.15f), r * 0.6f};
      const Vec2 ear[3] = {base + Vec2{-r * 0.3f, 0}, base + Vec2{r * 0.3f, 0}, base + Vec2{r * 0.25f, r * 0.55f}};
      s.shape(ear, coat);
      break;
    }
    case Kind::Rabbit: {
      // The ear leans back further as the rabbit travels faster. drawHead repeats the near ear's
      // tilt for the pink inside, so a change here has to be made there too.
      const float tip = 0.2f * pose.stride + (far ? -0.12f : 0.0f);
      s.ellipse(h + Vec2{r * (dx - 0.3f) - tip * r, r * 1.55f}, {r * 0.3f, r * 0.95f}, 0.25f + tip, coat);
      break;
    }
    case Kind::Zebra:
    case Kind::Deer: {
      const Vec2 base = h + Vec2{r * (dx - 0.45f), r * 0.6f};
      s.ellipse(base + Vec2{-r * 0.15f, r * 0.3f}, {r * 0.2f, r * 0.45f}, 0.6f, coat);
      break;
    }
    case Kind::Elephant: break;
  }
}

// Lays down the far ear, the near ear, the skull and muzzle, then the marks and the face. The
// skull covers the roots of the ears. Positions are offsets from h in head radii, and the turn of
// the head is already in the plane the caller has set.
void drawHead(cartoon::Sketch& s, const Body& b, Vec2 h, const BodyPose& pose) {
  const float r = b.headR;
  const Color ink = s.inkColor();
  // Behind the head: the far ear (an elephant's great ear is drawn with the body).
  drawEars(s, b, h, r, true, pose);
  s.ink();
  if (b.kind != Kind::Dog) drawEars(s, b, h, r, false, pose);
  switch (b.kind) {
    case Kind::Zebra:
    case Kind::Deer:
      s.ellipse(h, {r * 0.95f, r * 0.8f}, 0, b.coat);
      s.ellipse(h + Vec2{r * 0.85f, -r * 0.35f}, {r * 0.62f, r * 0.5f}, -0.35f, b.kind == Kind::Zebra ? hexColor(0x4a4a52) : b.coat);
      break;
    case Kind::Pig:
      s.circle(h, r, b.coat);
      s.ellipse(h + Vec2{r * 0.95f, -r * 0.12f}, {r * 0.22f, r * 0.36f}, 0, b.accent);
      break;
    case Kind::Elephant: s.circle(h, r, b.coat); break;
    case Kind::Rabbit: s.ellipse(h, {r * 1.05f, r * 0.95f}, 0, b.coat); break;
    case Kind::Fox:
      s.circle(h, r, b.coat);
      s.ellipse(h + Vec2{r * 0.85f, -r * 0.32f}, {r * 0.72f, r * 0.32f}, -0.12f, b.coat);
      break;
    default:
      s.circle(h, r, b.coat);
      s.ellipse(h + Vec2{r * 0.62f, -r * 0.3f}, {r * 0.55f, r * 0.42f}, 0, b.kind == Kind::Dog ? b.belly : b.coat);
      break;
  }
  s.ink();
  // The dog's near ear hangs down over the side of its head, so it has to come after the skull,
  // with an ink pass of its own.
  if (b.kind == Kind::Dog) {
    drawEars(s, b, h, r, false, pose);
    s.ink();
  }

  // Marks on the head.
  if (b.kind == Kind::Tiger) {
    for (int i = 0; i < 3; ++i) {
      const float x = h.x - r * 0.35f + r * 0.22f * static_cast<float>(i);
      const Vec2 mark[2] = {{x, h.y + r * 0.95f}, {x + r * 0.05f, h.y + r * 0.62f}};
      s.line(mark, r * 0.1f, b.accent);
    }
    s.spot(h + Vec2{r * 0.6f, -r * 0.38f}, {r * 0.48f, r * 0.32f}, 0, b.belly);
  }
  if (b.kind == Kind::Fox) s.spot(h + Vec2{r * 0.5f, -r * 0.45f}, {r * 0.62f, r * 0.24f}, -0.05f, b.belly);
  if (b.kind == Kind::Cat || b.kind == Kind::Fox) {
    const Vec2 base = h + Vec2{r * 0.0f, r * 0.6f};
    const Vec2 inner[3] = {base + Vec2{-r * 0.2f, 0.0f}, base + Vec2{r * 0.2f, 0.0f}, base + Vec2{-r * 0.07f, r * 0.5f}};
    s.polygon(inner, b.kind == Kind::Fox ? hexColor(0x3a2a2a) : hexColor(0xf4a3b4));
  }
  if (b.kind == Kind::Rabbit) s.spot(h + Vec2{r * 0.0f - 0.02f, r * 1.5f}, {r * 0.14f, r * 0.65f}, 0.25f + 0.2f * pose.stride, b.accent);
  if (b.kind == Kind::Zebra) {
    for (int i = 0; i < 3; ++i) {
      const float x = h.x - r * 0.55f + r * 0.28f * static_cast<float>(i);
      const Vec2 band[2] = {{x, h.y + r * 0.7f}, {x + r * 0.12f, h.y - r * 0.4f}};
      s.line(band, r * 0.12f, b.accent);
    }
  }

  // The face.
  const Vec2 eyeAt = h + Vec2{r * (b.kind == Kind::Elephant ? 0.32f : 0.3f), r * (b.kind == Kind::Elephant ? 0.3f : 0.22f)};
  const float eyeR = r * (b.kind == Kind::Elephant ? 0.2f : 0.26f);
  s.eye(eyeAt, eyeR, pose.eyes, pose.dizzy, pose.knocked);
  // Placed at the front of each muzzle drawn above. Whiskers and mouth are measured from this
  // point, so moving it moves them as well.
  const Vec2 nose = b.kind == Kind::Zebra || b.kind == Kind::Deer ? h + Vec2{r * 1.35f, -r * 0.22f}
                    : b.kind == Kind::Pig                          ? h + Vec2{r * 1.05f, -r * 0.12f}
                    : b.kind == Kind::Rabbit                       ? h + Vec2{r * 0.98f, -r * 0.05f}
                    : b.kind == Kind::Fox                          ? h + Vec2{r * 1.52f, -r * 0.3f}
                                                                   : h + Vec2{r * 1.12f, -r * 0.18f};
  switch (b.kind) {
    case Kind::Pig:
      s.spot(nose + Vec2{-r * 0.02f, r * 0.12f}, {r * 0.05f, r * 0.08f}, 0, shade(b.accent, 0.6f));
      s.spot(nose + Vec2{-r * 0.02f, -r * 0.14f}, {r * 0.05f, r * 0.08f}, 0, shade(b.accent, 0.6f));
      break;
    case Kind::Elephant: break;
    case Kind::Rabbit: s.spot(nose, {r * 0.12f, r * 0.1f}, 0, b.accent); break;
    default: s.spot(nose, {r * 0.16f, r * 0.12f}, 0, b.kind == Kind::Tiger ? hexColor(0xd86a7a) : ink); break;
  }
  if (b.kind == Kind::Tiger || b.kind == Kind::Cat) {
    for (int i = 0; i < 2; ++i) {
      const Vec2 w[2] = {nose + Vec2{-r * 0.2f, -r * 0.12f * static_cast<float>(i)},
                         nose + Vec2{r * 0.55f, r * (0.05f - 0.2f * static_cast<float>(i))}};
      s.line(w, r * 0.035f, hexColor(0xffffff, 0.8f));
    }
  }
  if (b.kind != Kind::Elephant) {
    const Vec2 m = nose + Vec2{-r * 0.22f, -r * 0.32f};
    if (pose.mouth > 0.15f) {
      // The half height of the opening grows from about 0.15 of the head's radius at the threshold
      // to 0.4 when wide open. Fang and tongue are scaled by it, so they stay inside the mouth.
      const float open = r * (0.1f + 0.3f * pose.mouth);
      s.spot(m, {r * 0.26f, open}, 0, hexColor(0x6b2030));
      if (b.kind == Kind::Tiger || b.kind == Kind::Cat || b.kind == Kind::Dog || b.kind == Kind::Fox) {
        const Vec2 fang[3] = {m + Vec2{r * 0.08f, open * 0.85f}, m + Vec2{r * 0.2f, open * 0.75f}, m + Vec2{r * 0.15f, open * 0.2f}};
        s.polygon(fang, Color{1, 1, 1, 1});
      }
      s.spot(m + Vec2{0, -open * 0.45f}, {r * 0.15f, open * 0.4f}, 0, hexColor(0xe86a6a));
    } else {
      // A positive curve puts the ends above the middle for a smile; the sad face flips the sign
      // and so turns the same three points upside down.
      const float curve = (pose.sad > 0.5f ? -1.0f : 1.0f) * r * 0.08f;
      const Vec2 smile[3] = {m + Vec2{-r * 0.2f, curve}, m + Vec2{0, -curve * 0.5f}, m + Vec2{r * 0.12f, curve * 0.6f}};
      s.line(smile, r * 0.06f, ink);
    }
  }
}

// An elephant's trunk hangs from the front of its head and rises as it trumpets.
void drawTrunk(cartoon::Sketch& s, const Body& b, Vec2 h, const BodyPose& pose) {
  const float r = b.headR;
  // An open mouth or a leap raises the trunk, and the clamp stops the two from adding up past
  // fully raised. A lift of 0.25 alone gives half.
  const float raise = std::clamp(pose.mouth + 0.5f * pose.lift * 4, 0.0f, 1.0f);
  // At rest the trunk hangs almost straight down. Fully raised it leaves the head nearly level,
  // and the stronger curl of 0.38 a piece, five times over, brings the tip upright and slightly
  // back.
  float angle = -kPi * 0.5f + 0.15f + raise * 1.5f;
  const float curl = 0.08f + 0.3f * raise;
  Vec2 p = h + Vec2{r * 0.62f, -r * 0.3f};
  const int pieces = 6;
  for (int i = 0; i < pieces; ++i) {
    const float t = static_cast<float>(i) / pieces;
    const Vec2 q = p + Vec2{std::cos(angle), std::sin(angle)} * (r * 0.3f);
    s.taper(p, q, r * (0.6f - 0.34f * t), r * (0.6f - 0.34f * (t + 1.0f / pieces)), b.coat);
    p = q;
    angle += curl;
  }
}

}  // namespace

void drawAnimal(WorldPaint& paint, const MeshRenderer& renderer, MeshPart /*part*/) {
  Body b = bodyOf(renderer.mesh);
  const float height = b.legLen + 2 * b.trunk.y + b.headR;
  const float reach = b.trunk.x * 2.6f + b.tailLen + b.headR * 2;
  // The bounds reach past the standing figure to leave room for leaps, a raised tail and antlers.
  // They are measured from the table's sizes before any pose is known, so a larger animal or a
  // higher leap may need them widened.
  CharacterFrame frame(paint, renderer, {-reach, -0.5f * height}, {reach, height * 1.9f}, height);
  if (frame.skip()) return;
  // Set before anything is drawn, because the far side's colour and the belly's blend are worked
  // out from the coat. The other colours stay as in the table.
  b.coat = frame.main(b.coat);
  BodyPose pose = frame.pose();

  // Rabbits hop: the legs keep together and the body bounds along.
  if (b.kind == Kind::Rabbit && pose.stride > 0.05f) {
    // Half of each stride is a bound and the other half is spent on the ground. At full stride and
    // phase 0.25 the hop is 1: the front legs reach to 0.7, the hind legs trail at -0.9 with
    // straight knees. At phase 0.75 it is 0, with the hind knees bent by 0.6.
    const float hop = std::max(0.0f, std::sin(2 * kPi * pose.stridePhase));
    pose.lift += pose.stride * 0.2f * hop;
    pose.legs[0] = pose.legs[1] = pose.stride * (0.9f * hop - 0.2f);
    pose.legs[2] = pose.legs[3] = pose.stride * (0.1f - 1.0f * hop);
    pose.knees[0] = pose.knees[1] = 0.2f;
    pose.knees[2] = pose.knees[3] = 0.6f * (1 - hop);
    pose.lean = -0.25f * hop * pose.stride;
  }

  const Vec2 half = b.trunk;
  const Vec2 centre{0, b.legLen + half.y * 0.45f};
  const float lean = -pose.lean;
  // Takes a point measured from the middle of the trunk to the animal's plane, lean included.
  // Parts fixed to the body go through here so that they tilt with it.
  auto onBody = [&](Vec2 local) { return centre + turn(local, lean); };
  const float spread = half.x * 0.08f;
  const Vec2 frontHip = Vec2{half.x * 0.55f, -half.y * 0.35f}, backHip = Vec2{-half.x * 0.55f, -half.y * 0.35f};
  // The order follows BodyPose::legs: front near, front far, back near, back far. Near legs stand
  // slightly ahead of the far ones so that neither pair hides the other.
  const Vec2 hips[4] = {onBody(frontHip + Vec2{spread, 0}), onBody(frontHip - Vec2{spread, 0}),
                        onBody(backHip + Vec2{spread, 0}), onBody(backHip - Vec2{spread, 0})};
  float lowest = 1e9f;
  Leg legs[4];
  for (int i = 0; i < 4; ++i) {
    // The lean is taken from the swing because the legs turn with the body.
    legs[i] = legOf(hips[i], pose.legs[i] - pose.lean, pose.knees[i], b.legLen);
    lowest = std::min(lowest, legs[i].foot.y);
  }
  // The lowest foot on the ground, the rest of the animal above it.
  const float lift = (pose.lift + pose.bob) * height - lowest + b.legW * 0.2f;

  const float lie = std::clamp(pose.lie, 0.0f, 1.0f);
  Affine2 at = frame.board().at;
  at = compose(at, shifted({pose.shake * height, lift + lie * half.y * 0.6f}));
  // Knocked over, an animal rolls onto its back, feet in the air.
  at = compose(at, turnAbout({0, b.legLen}, lie * kPi * 0.95f));
  // Drawn ahead of the animal so that it lies underneath. It is given the leap alone, without the
  // bob, so breathing and steps do not change it.
  frame.shadow(half.x * 1.2f, 0, pose.lift * height);

  cartoon::Sketch s(paint.surface.batch(), at, frame.inkPixels(), kInk, frame.alpha());
  const Vec2 neck = onBody({half.x * 0.78f, half.y * 0.42f});
  // The head takes half of the body's lean on top of its own tilt, about a neck point that has
  // already moved with the body.
  const Affine2 headAt = compose(at, turnAbout(neck, pose.head + lean * 0.5f));
  // The head's centre before it is turned. The neck and the mane end at this point in the body's
  // plane, while drawHead uses it in the head's plane.
  const Vec2 h = neck + b.head + Vec2{b.headR * 0.3f, b.headR * 0.35f};
  const Vec2 tailBase = onBody({-half.x * 0.92f, half.y * 0.35f});

  // Far legs, the tail, the elephant's far ear.
  drawLeg(s, b, legs[1], true);
  drawLeg(s, b, legs[3], true);
  s.ink();
  if (b.kind == Kind::Zebra) {
    legBands(s, legs[1], b.legW, b.accent, 3);
    legBands(s, legs[3], b.legW, b.accent, 3);
  }
  drawTail(s, b, tailBase, pose);
  s.ink();

  // The body, the neck and the near legs as one shape.
  const float sq = pose.squash;
  // Flattening widens the body: a squash of 0.81 gives 0.81 of the height and 1/0.9, about 1.11,
  // of the length. The squash must stay above zero for the root and the division.
  s.ellipse(onBody({0, 0}), {half.x / std::sqrt(sq), half.y * sq}, lean, b.coat);
  if (b.kind == Kind::Zebra || b.kind == Kind::Deer)
    s.taper(onBody({half.x * 0.55f, half.y * 0.1f}), h, b.kind == Kind::Zebra ? 0.44f : 0.3f, b.headR * 1.3f, b.coat);
  else s.taper(onBody({half.x * 0.5f, 0}), neck + (h - neck) * 0.5f, half.y * 1.4f, b.headR * 1.6f, b.coat);
  drawLeg(s, b, legs[0], false);
  drawLeg(s, b, legs[2], false);
  s.ink();

  // Marks on the body.
  if (b.kind != Kind::Zebra && b.kind != Kind::Elephant)
    s.spot(onBody({half.x * 0.05f, -half.y * 0.6f}), {half.x * 0.6f, half.y * 0.3f}, lean, lerp(b.coat, b.belly, 0.7f));
  if (b.kind == Kind::Tiger || b.kind == Kind::Zebra) {
    const int bands = b.kind == Kind::Tiger ? 5 : 7;
    for (int i = 0; i < bands; ++i) {
      const float x = -half.x * 0.72f + half.x * 1.44f * static_cast<float>(i) / static_cast<float>(bands - 1);
      // The stripe starts just inside the body's outline: this is the ellipse's height at x, cut
      // to 0.92. At the outermost stripes, x = 0.72 of the half length, the root is about 0.69.
      const float top = half.y * std::sqrt(std::max(0.0f, 1 - (x / half.x) * (x / half.x))) * 0.92f;
      // Tiger stripes end a little below the middle of the flank, zebra stripes run nearly to the
      // belly. For the tiger's middle stripe that is from about 0.29 down to -0.07.
      const float down = b.kind == Kind::Tiger ? top * 0.05f - half.y * 0.25f : -top * 0.85f;
      const float w = b.kind == Kind::Tiger ? half.y * 0.2f : half.x * 0.09f;
      s.sliver(onBody({x - 0.02f, top + w * 0.3f}), onBody({x + 0.03f, down}), w, w * 0.15f, b.accent);
    }
  }
  if (b.kind == Kind::Zebra) {
    legBands(s, legs[0], b.legW, b.accent, 3);
    legBands(s, legs[2], b.legW, b.accent, 3);
    // The mane, along the neck.
    const Vec2 mane[2] = {onBody({half.x * 0.55f, half.y * 0.75f}), h + Vec2{-b.headR * 0.6f, b.headR * 0.5f}};
    s.line(mane, 0.1f, b.accent);
  }
  // Five spots in a row, on two alternating heights so that they do not form a straight line.
  if (b.kind == Kind::Deer)
    for (int i = 0; i < 5; ++i)
      s.spot(onBody({-half.x * 0.5f + half.x * 0.22f * static_cast<float>(i), half.y * (0.45f - 0.12f * static_cast<float>(i % 2))}),
             {0.035f, 0.035f}, 0, b.belly);
  if (b.kind == Kind::Fox) {
    legBands(s, legs[0], b.legW, b.feet, 1);
    legBands(s, legs[2], b.legW, b.feet, 1);
  }
  if (b.kind == Kind::Dog) {
    const Vec2 collar[2] = {neck + Vec2{-0.02f, 0.1f}, neck + Vec2{0.07f, -0.08f}};
    s.line(collar, 0.05f, hexColor(0xe2403a));
    s.spot(neck + Vec2{0.06f, -0.1f}, {0.03f, 0.03f}, 0, hexColor(0xf5c542));
  }

  // The head, turned on its neck.
  s.setPlane(headAt);
  drawHead(s, b, h, pose);
  if (b.kind == Kind::Elephant) {
    drawTrunk(s, b, h, pose);
    s.ink();
    // The great ear lies over the side of the head and flaps as it runs.
    const float flap = 0.1f + 0.25f * pose.stride * std::sin(2 * kPi * pose.stridePhase * 2) + 0.2f * pose.mouth;
    const Vec2 ear = h + Vec2{-b.headR * 0.6f, -b.headR * 0.08f};
    s.ellipse(ear, {b.headR * 0.55f, b.headR * 0.82f}, flap, b.coat);
    s.ink();
    s.spot(ear + Vec2{-b.headR * 0.08f, -b.headR * 0.02f}, {b.headR * 0.36f, b.headR * 0.6f}, flap, hexColor(0xf0c2cc));
    const float r = b.headR;
    const Vec2 tusk[4] = {h + Vec2{r * 0.42f, -r * 0.62f}, h + Vec2{r * 0.7f, -r * 0.88f}, h + Vec2{r * 0.98f, -r * 0.9f},
                          h + Vec2{r * 1.15f, -r * 0.72f}};
    s.line(tusk, r * 0.2f, kInk);
    s.line(tusk, r * 0.12f, b.accent);
  }
  if (b.kind == Kind::Deer) {
    // Antlers.
    const float r = b.headR;
    const Vec2 base = h + Vec2{-r * 0.2f, r * 0.7f};
    const Vec2 beam[3] = {base, base + Vec2{-r * 0.25f, r * 0.9f}, base + Vec2{-r * 0.05f, r * 1.8f}};
    const Vec2 tine1[2] = {beam[1], beam[1] + Vec2{r * 0.55f, r * 0.35f}};
    const Vec2 tine2[2] = {beam[1] + Vec2{-r * 0.12f, r * 0.45f}, beam[1] + Vec2{-r * 0.65f, r * 0.85f}};
    // All three branches are drawn wide in ink first, then narrow in colour. Finishing one branch
    // at a time would leave dark outlines across the forks.
    for (float w : {r * 0.24f, r * 0.13f}) {
      const Color c = w > r * 0.2f ? kInk : b.accent;
      s.line(beam, w, c);
      s.line(tine1, w, c);
      s.line(tine2, w, c);
    }
  }
  if (pose.dizzy > 0.5f) s.stars(h + Vec2{0, b.headR * 1.3f}, {b.headR * 1.2f, b.headR * 0.3f}, pose.stridePhase, b.headR * 0.3f);
}

}  // namespace boltfall::art
