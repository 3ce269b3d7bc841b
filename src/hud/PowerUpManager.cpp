/*
 * Turns the stored unlock flags into the look of the three power-up buttons and announces the
 * first unlock. The buttons are set at start and change again only when UpdateButtonStates() is
 * called, so a flag written later needs another call to show.
 */
#include "hud/PowerUpManager.h"

#include <cstddef>
#include <string_view>

#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "progress/PrefKeys.h"

pf::Ref<PowerUpManager> PowerUpManager::instance;

namespace {
// Children of a power-up button that cover it while it is locked.
constexpr std::size_t kLockOverlay = 2;
constexpr std::size_t kUndoFirstOverlay = 1;

void show(pf::Object* o, bool on) {
  if (o) o->setActive(on);
}
// An unset button gives null, which show() ignores, so a scene may leave a button out.
pf::Object* childOf(const pf::Ref<pf::Button>& button, std::size_t index) {
  pf::Button* b = button.get();
  return b ? b->gameObject().child(index) : nullptr;
}
pf::Object* objectOf(const pf::Ref<pf::TextLabel>& label) {
  pf::TextLabel* l = label.get();
  return l ? &l->gameObject() : nullptr;
}
}  // namespace

void PowerUpManager::fields(pf::FieldVisitor& v) {
  pf::field(v, "FreezBtn", FreezBtn);
  pf::field(v, "UnScrewBtn", UnScrewBtn);
  pf::field(v, "UndoBtn", UndoBtn);
  pf::field(v, "MsgBoard", MsgBoard);
  pf::field(v, "handfreeze", handfreeze);
  pf::field(v, "handunscrew", handunscrew);
  pf::field(v, "msgText", msgText);
  pf::field(v, "undomoveCounterText", undomoveCounterText);
  pf::field(v, "FreezecounterText", FreezecounterText);
  pf::field(v, "unscrewcountertext", unscrewcountertext);
}

void PowerUpManager::onAwake() {
  instance = this;
  show(objectOf(FreezecounterText), true);
  show(objectOf(unscrewcountertext), true);
}

void PowerUpManager::onStart() {
  auto& prefs = pf::prefs();
  // Only a missing key is written: resetting an existing 1 would repeat the announcement in every
  // level.
  if (!prefs.hasKey(PrefKeys::MsgShow)) prefs.setInt(PrefKeys::MsgShow, 0);
  UpdateButtonStates();
}

void PowerUpManager::UpdateButtonStates() {
  auto& prefs = pf::prefs();
  // Unlocked: the overlay goes, and the first unlock the player ever meets is announced.
  auto unlockable = [&](std::string_view unlockedKey, const pf::Ref<pf::Button>& button, const char* message,
                        pf::Object* hand) {
    pf::Object* lock = childOf(button, kLockOverlay);
    if (prefs.getInt(unlockedKey, 0) == 0) {
      show(lock, true);
      return;
    }
    show(lock, false);
    // The flag is read afresh in each call. With freeze and unscrew both unlocked and the flag at
    // 0, the freeze call announces and stores 1, so the unscrew call only removes its overlay.
    if (prefs.getInt(PrefKeys::MsgShow, 0) != 0) return;
    // This class never hides the board or the hand again; UIManager::hidePlayHints() does so when
    // the level is won or failed.
    show(MsgBoard.get(), true);
    if (pf::TextLabel* text = msgText.get()) text->setText(message);
    show(hand, true);
    // Stored even if the board, text or hand is unset, so the one announcement is used up either
    // way.
    prefs.setInt(PrefKeys::MsgShow, 1);
  };
  unlockable(PrefKeys::Freez, FreezBtn, "FREEZE TIME POWER UP UNLOCKED TRY IT NOW", handfreeze.get());
  unlockable(PrefKeys::Unscrew, UnScrewBtn, "UNSCREW POWER UP UNLOCKED TRY IT NOW", handunscrew.get());
  // Nothing grants undo yet; an unlocked undo would show the board with whatever text it has.
  const bool undoLocked = prefs.getInt(PrefKeys::Undo, 0) == 0;
  show(childOf(UndoBtn, kUndoFirstOverlay), undoLocked);
  show(childOf(UndoBtn, kLockOverlay), undoLocked);
  if (!undoLocked && prefs.getInt(PrefKeys::MsgShow, 0) == 0) {
    show(MsgBoard.get(), true);
    prefs.setInt(PrefKeys::MsgShow, 1);
  }
}
