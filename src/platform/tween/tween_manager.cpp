/*
 * Turns switching the manager on or off, and calls by id, into one operation on a set of tween
 * components. The hooks and the public calls all go through apply(), which gets its targets from
 * find() and holds them as refs while it works. The waking_ flag, set in onAwake(), moves the
 * first switch-on from onEnable() to onStart().
 */
#include "platform/tween/tween_manager.h"

#include "platform/scene/object.h"

namespace pf {

void TweenManager::fields(FieldVisitor& v) {
  field(v, "tweens", tweens);
  field(v, "whenEnabled", whenEnabled);
  field(v, "whenDisabled", whenDisabled);
}

void TweenManager::onEnable() {
  // Waking with its object, the tweens listed after it on the object are not awake yet.
  if (!waking_) apply(whenEnabled, {});
}

void TweenManager::onStart() {
  // Only a manager that woke enabled still owes its switch-on here; otherwise onEnable() has
  // already done it.
  if (!waking_) return;
  waking_ = false;
  apply(whenEnabled, {});
}

void TweenManager::onDisable() {
  // Switched off before its first frame, the manager must not run whenEnabled later in onStart();
  // a new onEnable() will run it directly.
  waking_ = false;
  // Going with its object: the tweens go too, and putting things back would only be undone.
  if (gameObject().destroying() || destroying()) return;
  apply(whenDisabled, {});
}

std::vector<TweenAnimation*> TweenManager::find(const std::string& id) const {
  std::vector<TweenAnimation*> all;
  // An empty list is looked up on the object at each call, so components added later are included.
  // A listed tween keeps its list position, and one listed twice is returned twice.
  if (tweens.empty()) {
    all = gameObject().getComponents<TweenAnimation>();
  } else {
    for (const auto& ref : tweens)
      if (TweenAnimation* t = ref.get(); t && !t->destroying()) all.push_back(t);
  }
  if (id.empty()) return all;
  std::erase_if(all, [&](const TweenAnimation* t) { return t->id != id; });
  return all;
}

void TweenManager::apply(TweenSwitch what, const std::string& id) {
  if (what == TweenSwitch::Nothing) return;
  // A call may destroy tweens of the list (a completion method): look each up again by id.
  std::vector<Ref<TweenAnimation>> chosen;
  for (TweenAnimation* t : find(id)) chosen.emplace_back(t);
  for (const auto& ref : chosen) {
    TweenAnimation* t = ref.get();
    // An earlier call in this loop may have destroyed this one.
    if (!t || t->destroying()) continue;
    switch (what) {
      case TweenSwitch::Nothing:
        break;
      case TweenSwitch::Play:
        t->play();
        break;
      case TweenSwitch::Restart:
        t->restart();
        break;
      case TweenSwitch::Complete:
        t->complete();
        break;
      case TweenSwitch::Rewind:
        t->rewind();
        break;
      case TweenSwitch::Kill:
        t->kill();
        break;
    }
  }
}

void TweenManager::play(const std::string& id) { apply(TweenSwitch::Play, id); }
void TweenManager::restart(const std::string& id) { apply(TweenSwitch::Restart, id); }
void TweenManager::complete(const std::string& id) { apply(TweenSwitch::Complete, id); }
void TweenManager::rewind(const std::string& id) { apply(TweenSwitch::Rewind, id); }
void TweenManager::kill(const std::string& id) { apply(TweenSwitch::Kill, id); }

void TweenManager::setTweensEnabled(const std::string& id, bool on) {
  // Refs are held here too, since switching one tween may remove another; a ref that has gone null
  // is skipped.
  std::vector<Ref<TweenAnimation>> chosen;
  for (TweenAnimation* t : find(id)) chosen.emplace_back(t);
  for (const auto& ref : chosen)
    if (TweenAnimation* t = ref.get()) t->setEnabled(on);
}

bool TweenManager::isPlaying(const std::string& id) const {
  for (const TweenAnimation* t : find(id))
    if (t->isPlaying()) return true;
  return false;
}

}  // namespace pf
