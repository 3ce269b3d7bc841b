/*
 * Derives a day's three marks from its button on every update and keeps no state of its own, so a
 * change to the button shows at the next update.
 */
#include "progress/DailyRewardDay.h"

#include "platform/scene/object.h"
#include "platform/ui/button.h"

namespace {
// A mark whose reference yields no object is skipped.
void show(const pf::Ref<pf::Object>& mark, bool shown) {
  if (pf::Object* o = mark.get()) o->setActive(shown);
}
}  // namespace

void DailyRewardDay::fields(pf::FieldVisitor& v) {
  pf::field(v, "claimedMark", claimedMark);
  pf::field(v, "lockedMark", lockedMark);
  pf::field(v, "openMark", openMark);
}

void DailyRewardDay::onUpdate() {
  const pf::Button* button = gameObject().getComponent<pf::Button>();
  // Enabled is tested before interactable: a disabled button counts as locked even while its
  // interactable switch is on, so at most one flag is true.
  const bool locked = button && !button->enabled();
  const bool open = button && button->enabled() && button->interactable();
  const bool claimed = button && button->enabled() && !button->interactable();
  show(claimedMark, claimed);
  show(lockedMark, locked);
  show(openMark, open);
}
