/*
 * Extends the laid-out page of level buttons to cover the levels of the build, then shows the
 * buttons one page at a time. Waking fixes perPage and levels_ and makes the extra buttons;
 * starting picks the first page from the stored level. Page turns go through ShowPage, which
 * relies on child n of LevelParent being level n, with child 0 left alone.
 */
#include "shell/LevelPages.h"

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"
#include "progress/PrefKeys.h"

namespace {
/// The menu is build index 1 and level N is N + 1: the levels are the scenes after the menu.
constexpr int kScenesBeforeLevels = 2;
}  // namespace

void LevelPages::fields(pf::FieldVisitor& v) {
  pf::field(v, "LevelParent", LevelParent);
  pf::field(v, "PageText", PageText);
  pf::field(v, "PrevPage", PrevPage);
  pf::field(v, "NextPage", NextPage);
  pf::field(v, "perPage", perPage);
  pf::field(v, "page", page);
}

// The copies must exist before MenuManager::onStart gathers the parent's children, or they would
// be missing from its unlocking.
void LevelPages::onAwake() {
  pf::Object* parent = LevelParent.get();
  if (!parent || parent->childCount() < 2) return;
  const int laidOut = static_cast<int>(parent->childCount()) - 1;
  // A page larger than the laid-out row would have slots with no button to copy a position from.
  if (perPage <= 0 || perPage > laidOut) perPage = laidOut;
  levels_ = std::max(laidOut, pf::scenes().sceneCount() - kScenesBeforeLevels);
  pf::Object* first = parent->child(1);
  for (int n = laidOut + 1; n <= levels_; ++n) {
    pf::Object& button = pf::world().instantiate(*first, parent);
    // With 20 a page, level 21 takes slot 20 % 20 + 1 = 1 and level 45 takes slot 5.
    button.setName("lvl" + std::to_string(n));
    // The same place on its page as the button that the scene lays out there.
    pf::Object* slot = parent->child(static_cast<std::size_t>((n - 1) % perPage + 1));
    auto* rect = button.getComponent<pf::UiRect>();
    auto* slotRect = slot ? slot->getComponent<pf::UiRect>() : nullptr;
    if (rect && slotRect) rect->anchoredPosition = slotRect->anchoredPosition;
    // The copy starts from level 1's button, so its argument and label must be given its own
    // number.
    if (auto* b = button.getComponent<pf::Button>()) b->argument = std::to_string(n);
    if (pf::Object* label = button.child(0)) {
      label->setName("lvl" + std::to_string(n) + "Number");
      if (auto* text = label->getComponent<pf::TextLabel>()) text->setText(std::to_string(n));
    }
  }
}

void LevelPages::onStart() {
  const int unlocked = pf::prefs().getInt(PrefKeys::levelnumber, 1);
  // Level 20 opens page 19 / 20 = 0 and level 21 page 1; the inner max keeps the clamp's bounds in
  // order while levels_ is 0.
  ShowPage(perPage > 0 ? (std::clamp(unlocked, 1, std::max(1, levels_)) - 1) / perPage : 0);
}

// Rounds up, so 45 levels at 20 a page need 64 / 20 = 3 pages.
int LevelPages::pageCount() const { return perPage > 0 ? (levels_ + perPage - 1) / perPage : 1; }

void LevelPages::ShowPrevPage() { ShowPage(page - 1); }
void LevelPages::ShowNextPage() { ShowPage(page + 1); }

void LevelPages::ShowPage(int index) {
  pf::Object* parent = LevelParent.get();
  if (!parent || perPage <= 0) return;
  page = std::clamp(index, 0, pageCount() - 1);
  for (int n = 1; n <= levels_; ++n)
    if (pf::Object* button = parent->child(static_cast<std::size_t>(n)))
      button->setActive((n - 1) / perPage == page);
  if (pf::TextLabel* text = PageText.get()) text->setText(std::to_string(page + 1) + "/" + std::to_string(pageCount()));
  if (pf::Object* prev = PrevPage.get()) prev->setActive(page > 0);
  if (pf::Object* next = NextPage.get()) next->setActive(page + 1 < pageCount());
}
