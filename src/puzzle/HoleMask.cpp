#include "puzzle/HoleMask.h"

#include "platform/engine.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics3d/collider.h"
#include "platform/scene/object.h"

bool HoleMask::coveredByWood(pf::Vec2 at) {
  for (pf::Collider2D* c : pf::engine().physics2d().overlapPoint(at)) {
    pf::Object& o = c->attachedRigidbody() ? c->attachedRigidbody()->gameObject() : c->gameObject();
    if (o.compareTag("CUBE")) return true;
  }
  return false;
}

void HoleMask::onUpdate() {
  auto* marker = gameObject().getComponent<pf::Collider>();
  if (!marker) return;
  pf::Vec3 p = gameObject().position();
  bool open = !coveredByWood({p.x, p.y});
  if (marker->enabled() != open) marker->setEnabled(open);
}
