/*
 * Keeps a hole's 3D collider enabled only while no 2D shape tagged CUBE covers its x, y position,
 * testing every frame and writing only on a change.
 */
#include "puzzle/HoleMask.h"

#include "platform/engine.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics3d/collider.h"
#include "platform/scene/object.h"

bool HoleMask::coveredByWood(pf::Vec2 at) { return pf::engine().physics2d().overlapPointTagged(at, "CUBE"); }

void HoleMask::onUpdate() {
  auto* marker = gameObject().getComponent<pf::Collider>();
  if (!marker) return;
  pf::Vec3 p = gameObject().position();
  bool open = !coveredByWood({p.x, p.y});
  if (marker->enabled() != open) marker->setEnabled(open);
}
