/*
 * Keeps an object on the ape's hand by working out the parent's current pose afresh at start and
 * on every update, so no pose is stored between frames.
 */
#include "art/story/pose_anchor.h"

#include "art/story/ape_rig.h"
#include "art/story/character_pose.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace boltfall::art {

void PoseAnchor::fields(FieldVisitor& v) { field(v, "anchor", anchor); }

void PoseAnchor::onStart() { follow(); }

void PoseAnchor::onUpdate() { follow(); }

void PoseAnchor::follow() {
  Object& self = gameObject();
  const Object* parent = self.parent();
  const MeshRenderer* drawn = parent ? parent->getComponent<MeshRenderer>() : nullptr;
  if (!drawn || drawn->mesh != "ape" || anchor != "hand") {
    // The conditions are tested again every frame but reported once, so a parent that becomes an
    // ape later is still followed.
    if (!warned_)
      self.world().log().warning("PoseAnchor on '{}' follows nothing: '{}' of a parent drawn as 'ape' is all it knows",
                                 self.name(), anchor);
    warned_ = true;
    return;
  }
  const Vec2 hand = apeHand(poseFor(clipPoseOf(*parent)));
  self.setLocalPosition({hand.x, hand.y, self.localPosition().z});
}

}  // namespace boltfall::art
