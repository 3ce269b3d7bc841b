/*
 * Finds where a flat character lands by projecting its feet and the points one unit to the
 * camera's right and up of them, then tilting and mirroring the two screen axes this gives. A
 * place out of view, or a size that is tiny or not finite, returns early with pixelsPerUnit at 0,
 * which CharacterFrame tests before it draws.
 */
#include "art/story/billboard.h"

#include <cmath>

#include "platform/render/scene_view.h"
#include "platform/scene/object.h"

namespace boltfall::art {
namespace {
float len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

Billboard billboardOf(const SceneView& view, const Object& object) {
  Billboard b;
  const Vec3 feet = object.position();
  const Vec3 right = view.right(), up = view.up();
  const Vec3 o = view.project(feet);
  b.depth = o.z;
  if (!view.visible(o.z)) return b;
  const Vec3 px = view.project(feet + right), py = view.project(feet + up);
  Vec2 screenRight{px.x - o.x, px.y - o.y}, screenUp{py.x - o.x, py.y - o.y};
  b.pixelsPerUnit = len(screenRight);
  // Negated so that a NaN length fails the test too; the division below needs a real, positive
  // length.
  if (!(b.pixelsPerUnit > 1e-6f) || !std::isfinite(b.pixelsPerUnit)) {
    b.pixelsPerUnit = 0;
    return b;
  }
  screenRight = screenRight * (1 / b.pixelsPerUnit);
  const float upLen = len(screenUp);
  screenUp = upLen > 1e-6f ? screenUp * (1 / upLen) : Vec2{-screenRight.y, screenRight.x};

  const Vec3 scale = object.lossyScale();
  const Quat turn = object.rotation();
  const Vec3 localX = turn.rotate({1, 0, 0}) * (scale.x < 0 ? -1.0f : 1.0f);
  b.facingLeft = localX.dot(right) < 0;

  // The lean: the local up axis as the screen shows it. Pointing at the camera it says little,
  // so the upright is mixed in as it shortens.
  const Vec3 localY = turn.rotate({0, 1, 0}) * (scale.y < 0 ? -1.0f : 1.0f);
  float across = localY.dot(right), along = localY.dot(up);
  const float shown = std::sqrt(across * across + along * along);
  // With across 0.1 and along 0, along becomes 0.4 and the tilt about 0.24 radians, where the bare
  // axis would give a full quarter turn.
  if (shown < 0.5f) along += 0.5f - shown;
  const float tilt = std::atan2(across, along);  // + leans to the screen's right
  const float c = std::cos(tilt), s = std::sin(tilt);
  const Vec2 upDir = screenUp * c + screenRight * s;
  const Vec2 rightDir = screenRight * c - screenUp * s;

  const float sx = std::fabs(scale.x) * b.pixelsPerUnit, sy = std::fabs(scale.y) * b.pixelsPerUnit;
  b.at.origin = {o.x, o.y};
  // facingLeft already holds the sign of scale.x, so sx is a magnitude; a signed one would undo
  // the mirroring.
  b.at.ax = rightDir * (b.facingLeft ? -sx : sx);
  b.at.ay = upDir * sy;
  return b;
}

Affine2 compose(const Affine2& outer, const Affine2& local) {
  // Axes are directions, so they take outer's turn and scale but not its origin.
  return {outer.apply(local.origin), outer.ax * local.ax.x + outer.ay * local.ax.y,
          outer.ax * local.ay.x + outer.ay * local.ay.y};
}

Affine2 turnAbout(Vec2 pivot, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  const Vec2 ax{c, s}, ay{-s, c};
  // The origin is the pivot minus the turned pivot, which leaves the pivot where it was.
  return {pivot - ax * pivot.x - ay * pivot.y, ax, ay};
}

Affine2 shifted(Vec2 by) { return {by, {1, 0}, {0, 1}}; }

}  // namespace boltfall::art
