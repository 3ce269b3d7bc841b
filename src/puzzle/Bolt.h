#pragma once
// A bolt of a collect board: the joints that hang pieces on it, its state (chosen by the
// select-by-list pick-up, collected), and the drag of a chosen bolt in the plane parallel to the
// screen at its own depth.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics3d/fixed_joint.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class Bolt final : public pf::Component {
 public:
  /// Null as it starts; idle is declared and never set; select: chosen by the select-by-list
  /// pick-up (it may be dragged); done: collected.
  enum class states : std::int32_t { Null = 0, idle = 1, select = 2, done = 3 };
  friend std::span<const std::string_view> enumNames(states) {
    static constexpr std::array<std::string_view, 4> names{"Null", "idle", "select", "done"};
    return names;
  }

  /// The last bolt created; nothing reads it.
  static pf::Ref<Bolt> instance;

  states boltstate = states::Null;
  /// The bolt's own placement, captured when the scene starts; nothing reads it afterwards.
  pf::Ref<pf::Object> originalTransform;
  /// The local position when the scene started: the home the select-by-list pick-up returns a
  /// bolt to.
  pf::Vec3 pos;
  /// The joints that hang pieces on this bolt; destroyed, in order, when it is collected.
  std::vector<pf::Ref<pf::FixedJoint>> connectedJoints;
  /// Set by the scene; nothing uses it.
  pf::Ref<pf::FixedJoint> otherObject;
  /// From the pointer's world point to the bolt, captured at the press; used by the drag.
  pf::Vec3 offset;
  /// Nothing uses it.
  bool touch = false;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  void onStart() override;
  /// Only while chosen (select): the press captures the offset, the drag moves the bolt.
  void onPointerDown() override;
  void onPointerDrag() override;

  /// The pointer's world point at the bolt's depth from the main camera.
  pf::Vec3 Mousepos() const;
};
