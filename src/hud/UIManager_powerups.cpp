// The power-ups: freeze time (the countdown stands for 15 s), unscrew (every bolt rises and the
// next one tapped is taken out) and undo (announced only). Charges are spent from the player's
// store; an empty counter offers a charge for a rewarded ad.
#include <cmath>
#include <memory>
#include <string>

#include "hud/PowerUpManager.h"
#include "hud/Timer.h"
#include "hud/UIManager.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/timing/delayed_calls.h"
#include "platform/tween/tweens.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_rect.h"
#include "progress/PrefKeys.h"
#include "puzzle/GameManager.h"
#include "puzzle/TouchDrop.h"
#include "services/AudioManager.h"

namespace {
// The freeze icon: it waits, then flies to its landing point on the timer label (canvas units
// from the label's anchor point, y down) and bursts there.
constexpr float kIconDelaySeconds = 0.5f;
constexpr float kIconFlightSeconds = 0.8f;
constexpr pf::Vec3 kIconLanding{170, 42, 0};
constexpr float kBurstScale = 2;
constexpr float kBurstSeconds = 0.5f;
// The timer label while frozen: blue, with one swell to 1.2 and back (0.3 s each way).
constexpr pf::Color kFrozenBlue{0, 0, 1, 1};
constexpr float kTurnBlueSeconds = 0.5f;
constexpr float kSwellScale = 1.2f;
constexpr float kSwellSeconds = 0.3f;
// Seconds of scaled time the countdown stands per freeze.
constexpr float kFreezeSeconds = 15;
// Unscrew: every plug rises this far out of the board (local depth units) over 0.3 s.
constexpr float kUnscrewRise = 1.5f;
constexpr float kUnscrewRiseSeconds = 0.3f;

void show(const pf::Ref<pf::Object>& o, bool on) {
  if (pf::Object* obj = o.get()) obj->setActive(on);
}

void playBooster() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("Booster", false);
}

void lockButtonOn(const pf::Ref<pf::Object>& o) {
  if (pf::Object* obj = o.get())
    if (auto* button = obj->getComponent<pf::Button>()) button->setInteractable(false);
}

/// Product of the scales of the interface rectangles above `o` (what its anchored position is
/// multiplied by on the canvas); the canvas's own 1 when there are none.
pf::Vec2 scaleAbove(const pf::Object& o) {
  for (const pf::Object* p = o.parent(); p; p = p->parent())
    if (const auto* rect = p->getComponent<pf::UiRect>()) return rect->canvasRect().scale;
  return {1, 1};
}

/// Moves `o` under `parent` without moving it on screen: interface elements are placed by their
/// rectangle, so the anchored position absorbs the change of parent rectangle.
void reparentKeepingScreenPlace(pf::Object& o, pf::Object& parent) {
  pf::UiRect* rect = o.getComponent<pf::UiRect>();
  const pf::Vec2 before = rect ? rect->canvasRect().center : pf::Vec2{};
  o.setParent(&parent, true);
  if (!rect) return;
  const pf::Vec2 after = rect->canvasRect().center;
  const pf::Vec2 scale = scaleAbove(o);
  if (std::fabs(scale.x) > 1e-6f) rect->anchoredPosition.x += (before.x - after.x) / scale.x;
  if (std::fabs(scale.y) > 1e-6f) rect->anchoredPosition.y += (before.y - after.y) / scale.y;
}

/// The interface element's anchored position to `to` (canvas units in its parent rectangle);
/// the start is read when the tween starts, after any delay. Owned by the rectangle.
pf::TweenHandle anchorTo(pf::UiRect& rect, pf::Vec3 to, float seconds) {
  auto from = std::make_shared<pf::Vec3>();
  return pf::tweens().value(
      rect,
      [&rect, from] {
        *from = rect.anchoredPosition;
        return 0.0f;
      },
      [&rect, from, to](float k) { rect.anchoredPosition = *from + (to - *from) * k; }, 1, seconds);
}
}  // namespace

void UIManager::FreezTime() {
  auto& prefs = pf::prefs();
  if (prefs.getInt(PrefKeys::Freez, 0) == 0) {
    ShowMsgPanel("PowerUp available after 3 levels");
    return;
  }
  const int charges = prefs.getInt(PrefKeys::Freezcount, 0);
  if (charges <= 0) {
    show(freezeTimerewardbutton, true);
    show(unscrewrewardButton, false);
    show(undorewardButton, false);
    showRewardedPanel("Watch Ad to Get Freeze Time Powerup");
    return;
  }
  prefs.setInt(PrefKeys::Freezcount, charges - 1);
  // The unlock message and its pointing hand have done their job once the power-up is used.
  if (PowerUpManager* bar = PowerUpManager::instance.get()) {
    show(bar->MsgBoard, false);
    show(bar->handfreeze, false);
  }
  // The ad offer for a freeze is spent for this level; the power-up button itself stays usable.
  lockButtonOn(freezeTimerewardbutton);

  pf::Ref<UIManager> self(this);
  pf::Object* iconTemplate = freezImg.get();
  pf::TextLabel* label = TimerText.get();
  if (!iconTemplate || !label) {
    // Nothing to fly: the freeze still begins when the icon would have landed.
    pf::engine().delayedCalls().afterSeconds(*this, kIconDelaySeconds + kIconFlightSeconds, [self] {
      if (UIManager* ui = self.get()) ui->AnimateTimerText();
    });
    return;
  }
  pf::Object& icon = pf::world().instantiate(*iconTemplate, &gameObject());
  icon.setActive(true);
  icon.setLocalRotation(pf::Quat::identity());
  reparentKeepingScreenPlace(icon, label->gameObject());
  pf::Ref<pf::Object> iconRef(&icon);
  auto landed = [self, iconRef] {
    UIManager* ui = self.get();
    if (!ui) return;
    if (pf::Object* arrived = iconRef.get()) ui->ExplodeAndDestroy(*arrived);
    ui->AnimateTimerText();
  };
  // An interface icon moves by its rectangle; anything else by its transform.
  pf::UiRect* rect = icon.getComponent<pf::UiRect>();
  pf::TweenHandle flight = rect ? anchorTo(*rect, kIconLanding, kIconFlightSeconds)
                                : pf::tweens().localMove(icon, kIconLanding, kIconFlightSeconds);
  flight.delay(kIconDelaySeconds).ease(pf::Ease::OutQuad).onComplete(landed);
}

void UIManager::Unscrew() {
  auto& prefs = pf::prefs();
  if (prefs.getInt(PrefKeys::Unscrew, 0) == 0) {
    ShowMsgPanel("PowerUp available after 7 levels");
    return;
  }
  const int charges = prefs.getInt(PrefKeys::Unscrewcount, 0);
  if (charges <= 0) {
    show(freezeTimerewardbutton, false);
    show(unscrewrewardButton, true);
    show(undorewardButton, false);
    showRewardedPanel("Watch Ad to Get Unscrew Powerup");
    return;
  }
  prefs.setInt(PrefKeys::Unscrewcount, charges - 1);
  lockButtonOn(UnscrewBtn);
  if (PowerUpManager* bar = PowerUpManager::instance.get()) {
    show(bar->MsgBoard, false);
    show(bar->handunscrew, false);
  }
  // A second charge while the bolts already wait for their tap is spent without effect.
  if (!unscrewing) MoveBoltParents();
}

void UIManager::UndoMove() { ShowMsgPanel("Coming Soon !!!"); }

void UIManager::WatchVdoAdForFreezTime() { requestRewardedAd(videoConditions::FreezTimer); }
void UIManager::WatchVdoAdForUnscrew() { requestRewardedAd(videoConditions::Unscrew); }
void UIManager::WatchVdoAdForUndoMove() { requestRewardedAd(videoConditions::UndoMove); }

void UIManager::AnimateTimerText() {
  pf::Ref<UIManager> self(this);
  auto freeze = [self] {
    UIManager* ui = self.get();
    if (!ui) return;
    if (Timer* timer = ui->timerScript.get()) timer->PauseTimerForSeconds(kFreezeSeconds);
    else pf::log().warning("No timer to freeze");
    playBooster();
  };
  pf::TextLabel* label = TimerText.get();
  if (!label) {
    freeze();
    return;
  }
  pf::colorTo(*label, kFrozenBlue, kTurnBlueSeconds);
  pf::tweens()
      .scaleTo(label->gameObject(), {kSwellScale, kSwellScale, kSwellScale}, kSwellSeconds)
      .ease(pf::Ease::OutQuad)
      .loops(2, pf::LoopType::Yoyo)
      .onComplete(freeze);
}

void UIManager::ExplodeAndDestroy(pf::Object& obj) {
  pf::tweens().scaleTo(obj, {kBurstScale, kBurstScale, kBurstScale}, kBurstSeconds).ease(pf::Ease::OutQuad);
  pf::Ref<pf::Object> ref(&obj);
  auto destroy = [ref] {
    if (pf::Object* o = ref.get()) pf::world().destroy(*o);
  };
  if (auto* group = obj.getComponent<pf::CanvasGroup>()) {
    pf::tweens()
        .value(
            *group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0, kBurstSeconds)
        .onComplete(destroy);
  } else {
    pf::engine().delayedCalls().afterSeconds(obj, kBurstSeconds, destroy);
  }
}

void UIManager::MoveBoltParents() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  // Every bolt rises from its hole, also one the player had lifted (it is let go) and one still
  // sinking into a new hole: the tap that takes one out then sinks every other back into its hole.
  if (TouchDrop* td = TouchDrop::instance.get()) td->putBackLifted();
  for (std::size_t i = 0; i < gm->Plugs.size(); ++i) {
    pf::Object* plug = gm->Plugs[i].get();
    if (!plug) continue;  // a bolt without a plug, or one taken out since the level started
    DestroyScrew = true;
    unscrewing = true;
    pf::tweens()
        .moveAxis(*plug, pf::Axis::Z, gm->plugRestDepth(i) - kUnscrewRise, kUnscrewRiseSeconds, pf::Space::Local)
        .ease(pf::Ease::Linear);
    playBooster();
  }
}

void UIManager::showPowerUpCounters() {
  PowerUpManager* bar = PowerUpManager::instance.get();
  if (!bar) return;
  auto& prefs = pf::prefs();
  if (pf::TextLabel* t = bar->unscrewcountertext.get(); t && t->isActiveAndEnabled())
    t->setText(std::to_string(prefs.getInt(PrefKeys::Unscrewcount, 0)));
  if (pf::TextLabel* t = bar->FreezecounterText.get(); t && t->isActiveAndEnabled())
    t->setText(std::to_string(prefs.getInt(PrefKeys::Freezcount, 0)));
}
