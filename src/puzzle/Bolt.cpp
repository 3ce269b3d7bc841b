/*
 * Lets a chosen bolt follow the pointer. The press stores the gap between bolt and pointer and
 * each drag adds it back, so the bolt does not jump to the pointer.
 */
#include "puzzle/Bolt.h"

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"

pf::Ref<Bolt> Bolt::instance;

void Bolt::fields(pf::FieldVisitor& v) {
  pf::field(v, "boltstate", boltstate);
  pf::field(v, "originalTransform", originalTransform);
  pf::field(v, "pos", pos);
  pf::field(v, "connectedJoints", connectedJoints);
  pf::field(v, "otherObject", otherObject);
  pf::field(v, "offset", offset);
  pf::field(v, "touch", touch);
}

void Bolt::onAwake() { instance = this; }

void Bolt::onStart() {
  originalTransform = &gameObject();
  pos = gameObject().localPosition();
}

pf::Vec3 Bolt::Mousepos() const {
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return gameObject().position();
  // The bolt's own screen depth goes back into the conversion below, which keeps the dragged bolt
  // at the same distance from the camera plane.
  const float depth = cam->worldToScreenPoint(gameObject().position()).z;
  const pf::Vec2 p = pf::input().pointerPosition();
  return cam->screenToWorldPoint({p.x, p.y, depth});
}

void Bolt::onPointerDown() {
  if (boltstate != states::select) return;
  offset = gameObject().position() - Mousepos();
}

void Bolt::onPointerDrag() {
  if (boltstate != states::select) return;
  gameObject().setPosition(Mousepos() + offset);
}
