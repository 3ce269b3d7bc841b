#pragma once
// The giant ape's body as the drawing poses it, shared with whatever must follow its hand (the
// girl it grabs rides in it): positions in the ape's own plane, facing right, feet at the origin,
// world units at scale 1 (it stands 5 units tall).
#include "art/story/character_pose.h"
#include "platform/math/vec.h"

namespace boltfall::art {

struct ApeRig {
  Vec2 hip, chest, neck, head;
  Vec2 shoulders[2], elbows[2], hands[2];  ///< [0] the arm on the side it faces, [1] the other
  Vec2 knees[2], feet[2];
  /// How far it is raised off the ground (a bob or a leap), units.
  float lift = 0;
};

/// The ape in `pose`, before its lying down (a fallen ape lies about its feet).
ApeRig apeRig(const BodyPose& pose);

/// Where the near hand holds what it grabs, in the ape's plane as drawn (lying down included):
/// the middle of the fist.
Vec2 apeHand(const BodyPose& pose);

/// The lying down of a fallen ape: its plane turned onto its back about its feet, resting on
/// the ground (applied after the rig).
Vec2 apeLying(const BodyPose& pose, Vec2 standing);

}  // namespace boltfall::art
