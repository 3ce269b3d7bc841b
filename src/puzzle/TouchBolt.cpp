/*
 * A press becomes a ray from the main camera, and a "BOLT" it hits goes to boltuifunction. That
 * method starts the head's flight and destroys the joints without waiting for it, while the bolt's
 * state turns to done when the flight completes. boltfunction is a separate path that shares the
 * level controller's `selected` list and swaps the entry there when another bolt is chosen.
 */
#include "puzzle/TouchBolt.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics3d/collider.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_rect.h"
#include "puzzle/Bolt.h"
#include "puzzle/GameManager.h"

pf::Ref<TouchBolt> TouchBolt::instance;

void TouchBolt::fields(pf::FieldVisitor& v) {
  pf::field(v, "offset", offset);
  pf::field(v, "BoltImage", BoltImage);
  pf::field(v, "selectedBolt", selectedBolt);
}

void TouchBolt::onAwake() { instance = this; }

void TouchBolt::onStart() { gameManager = GameManager::instance; }

void TouchBolt::onUpdate() {
  if (!pf::input().pointerPressedThisFrame()) return;
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return;
  // Cleared first, so a miss does not leave the object of an earlier press in _hit.
  _hit = {};
  if (!pf::engine().physics3d().raycast(cam->screenPointToRay(pf::input().pointerPosition()), _hit)) return;
  if (pf::Object* hit = _hit.object; hit && hit->compareTag("BOLT")) boltuifunction(*hit);
}

pf::Vec3 TouchBolt::flightTarget(pf::Object& head) const {
  GameManager* gm = gameManager.get();
  pf::Object* target = gm ? gm->uiimage.get() : nullptr;
  auto* rect = target ? target->getComponent<pf::UiRect>() : nullptr;
  pf::Camera* cam = pf::Camera::main();
  if (!rect || !cam) return {0, 0, 0};
  // The interface lies on the screen: the head flies to the world point under the target, at
  // its own depth from the camera.
  const pf::Vec2 screen = rect->screenCenter();
  const float depth = cam->worldToScreenPoint(head.position()).z;
  // A head level with the camera or behind it has no usable screen depth, so the origin stands in,
  // as it does for a missing target.
  if (depth <= 0) return {0, 0, 0};
  return cam->screenToWorldPoint({screen.x, screen.y, depth});
}

void TouchBolt::boltuifunction(pf::Object& selectobj) {
  if (auto* c = selectobj.getComponent<pf::Collider>()) c->setEnabled(false);
  Bolt* bolt = selectobj.getComponent<Bolt>();
  if (pf::Object* head = selectobj.child(0)) {
    pf::Vec3 to = flightTarget(*head);
    // Only x and y of the flight target are kept. For a bolt that is neither turned nor scaled the
    // sum is the head's world z: bolt at 1.5 and head at local -0.2 give 1.3.
    to.z = head->localPosition().z + selectobj.position().z;  // the head keeps its own depth
    pf::Ref<pf::Object> headRef(head);
    pf::Ref<Bolt> boltRef(bolt);
    pf::tweens().move(*head, to, kFlightSeconds).onComplete([headRef, boltRef] {
      if (pf::Object* h = headRef.get()) h->setActive(false);
      if (Bolt* b = boltRef.get()) b->boltstate = Bolt::states::done;
    });
  } else if (bolt) {
    // Without a head there is no flight whose end could set the state, so it is set here.
    bolt->boltstate = Bolt::states::done;
  }
  // At once, while the head flies: the pieces it held are free from now.
  if (bolt)
    for (auto& joint : bolt->connectedJoints)
      if (pf::FixedJoint* j = joint.get()) pf::world().destroy(*j);
}

void TouchBolt::boltfunction(pf::Object& selectedbolt) {
  GameManager* gm = gameManager.get();
  Bolt* bolt = selectedbolt.getComponent<Bolt>();
  if (!gm || !bolt) return;
  auto raise = [](pf::Object& o) {
    // Toward the camera means a smaller z: a bolt resting at local z 0 rises to -0.013.
    pf::tweens().moveAxis(o, pf::Axis::Z, o.localPosition().z - kRaise, kRaiseSeconds, pf::Space::Local);
  };
  if (gm->selected.empty() && bolt->boltstate != Bolt::states::select) {
    raise(selectedbolt);
    gm->selected.emplace_back(&selectedbolt);
    bolt->boltstate = Bolt::states::select;
    return;
  }
  if (gm->selected.size() == 1 && bolt->boltstate != Bolt::states::select) {
    // A second, different bolt: the first goes home (keeping its state), this one rises.
    if (pf::Object* first = gm->selected[0].get()) {
      const Bolt* firstBolt = first->getComponent<Bolt>();
      // With no Bolt component to give a home, the current position is used and the three tweens
      // move nothing.
      const pf::Vec3 home = firstBolt ? firstBolt->pos : first->localPosition();
      pf::tweens().moveAxis(*first, pf::Axis::X, home.x, kRaiseSeconds, pf::Space::Local).ease(pf::Ease::Linear);
      pf::tweens().moveAxis(*first, pf::Axis::Y, home.y, kRaiseSeconds, pf::Space::Local).ease(pf::Ease::Linear);
      pf::tweens().moveAxis(*first, pf::Axis::Z, home.z, kRaiseSeconds, pf::Space::Local).ease(pf::Ease::Linear);
    }
    raise(selectedbolt);
    // Erasing before appending keeps the list at one entry, which the size test above relies on
    // for the next tap.
    gm->selected.erase(gm->selected.begin());
    gm->selected.emplace_back(&selectedbolt);
    bolt->boltstate = Bolt::states::select;
  }
  // The bolt already chosen: nothing changes.
}
