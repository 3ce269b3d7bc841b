#pragma once
// The look of one day of the reward calendar, read from the day's own button as the calendar
// sets it: a disabled button is a day still to come (its lock shows), an interactable one the
// open day (its glow shows), one that is enabled but not interactable a day already paid (its
// tick shows). The calendar itself never needs to know these marks exist.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class DailyRewardDay final : public pf::Component {
 public:
  /// Shown on a day already claimed.
  pf::Ref<pf::Object> claimedMark;
  /// Shown on a day still to come.
  pf::Ref<pf::Object> lockedMark;
  /// Shown on the open day.
  pf::Ref<pf::Object> openMark;

  void fields(pf::FieldVisitor& v) override;
  /// Every frame: the marks follow the button on this object (none: every mark hidden).
  void onUpdate() override;
};
