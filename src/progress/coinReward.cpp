/*
 * Plays a burst of coins flying to the counter and, when the board is cleared, hands over to the
 * win. CountCoins schedules every coin up front; each landing goes through coinArrived, which
 * pulses the counter, destroys the coin and counts it. The last one may start wintrigger. AddCoins
 * credits the money separately and does not wait for the animation.
 */
#include "progress/coinReward.h"

#include "hud/Timer.h"
#include "hud/UIManager.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text_label.h"
#include "progress/PrefKeys.h"
#include "puzzle/GameManager.h"
#include "services/AudioManager.h"
#include "progress/counters.h"

namespace {
// Where the coin counter sits, in the pile's own space.
constexpr pf::Vec3 kCounter{-11.4f, 46, 0};
// With these times coin 3 pops from 0.3 s, flies from 0.8 s and lands at 1.6 s; the counter then
// swells for 0.2 s before the coin is counted at 1.8 s.
constexpr float kPopSeconds = 0.5f;
constexpr float kFlightSeconds = 0.8f;
constexpr float kStagger = 0.1f;
constexpr float kPulseSeconds = 0.2f;
// Real seconds between the last coin of a cleared board and the win.
constexpr float kWinDelay = 0.75f;

// The level (by its controller) whose win trigger has begun, so that it begins once per level.
pf::InstanceId winTriggeredFor = 0;

void play(const char* sound) {
  if (AudioManager* a = AudioManager::instance.get()) a->Play(sound, false);
}
}  // namespace

void coinReward::fields(pf::FieldVisitor& v) {
  pf::field(v, "pileOfCoins", pileOfCoins);
  pf::field(v, "coinsAmount", coinsAmount);
  pf::field(v, "CoinValue", CoinValue);
  pf::field(v, "coinscollected", coinscollected);
}

void coinReward::onStart() {
  pf::Object* pile = pileOfCoins.get();
  if (!pile) return;
  initialPos.assign(pile->childCount(), {});
  initialRotation.assign(pile->childCount(), {});
  for (int i = 0; i < coinsAmount && i < static_cast<int>(pile->childCount()); ++i) {
    initialPos[i] = pile->child(i)->localPosition();
    initialRotation[i] = pile->child(i)->localRotation();
  }
}

void coinReward::CountCoins() {
  pf::Object* pile = pileOfCoins.get();
  if (!pile) return;
  pile->setActive(true);
  // Fixed before the first landing, because coinArrived destroys the coins and a later child count
  // could no longer tell how many were sent.
  total_ = static_cast<int>(pile->childCount());
  arrived_ = 0;
  if (total_ == 0) return;
  auto& tweens = pf::tweens();
  float d = 0;
  pf::Ref<coinReward> self(this);
  // Every coin is scheduled now, with its own delay: no per-frame work for a burst.
  for (int i = 0; i < total_; ++i, d += kStagger) {
    pf::Object& coin = *pile->child(i);
    tweens.scaleTo(coin, {1, 1, 1}, kPopSeconds).delay(d).ease(pf::Ease::OutQuad);
    play("Coin");
    pf::Ref<pf::Object> coinRef(&coin);
    tweens.localMove(coin, kCounter, kFlightSeconds).delay(d + kPopSeconds).ease(pf::Ease::OutQuad).onComplete(
        [self, coinRef] {
          if (coinReward* r = self.get())
            if (pf::Object* c = coinRef.get()) r->coinArrived(*c);
        });
  }
}

void coinReward::coinArrived(pf::Object& coin) {
  UIManager* ui = UIManager::INSTANCE.get();
  pf::Object* target = ui ? ui->TargetObj.get() : nullptr;
  pf::Ref<coinReward> self(this);
  pf::Ref<pf::Object> coinRef(&coin), targetRef(target);
  // Runs after the tween, when the burst, the coin or the counter may be gone, so each is looked
  // up again through its reference.
  auto afterPulse = [self, coinRef, targetRef] {
    coinReward* r = self.get();
    if (!r) return;
    if (pf::Object* t = targetRef.get()) pf::tweens().scaleTo(*t, {1, 1, 1}, kPulseSeconds).ease(pf::Ease::InQuad);
    if (pf::Object* c = coinRef.get()) pf::world().destroy(*c);
    play("CollectCoin");
    ++r->arrived_;
    GameManager* gm = GameManager::instance.get();
    // Only the burst's last coin gets past the count. Clearing completed keeps another burst that
    // ends later from starting a second win, and winTriggeredFor still blocks it if the flag is
    // set again for the same GameManager.
    if (r->arrived_ == r->total_ && gm && gm->completed) {
      gm->completed = false;
      if (winTriggeredFor != gm->instanceId()) {
        winTriggeredFor = gm->instanceId();
        r->startRoutine(r->wintrigger());
      }
    }
  };
  if (target) {
    pf::tweens().scaleTo(*target, {2, 2, 2}, kPulseSeconds).ease(pf::Ease::OutQuad).onComplete(afterPulse);
  } else {
    // Without a counter to pulse the coin must still be counted, or arrived_ would never reach
    // total_ and the win would not start.
    afterPulse();
  }
}

pf::Routine coinReward::wintrigger() {
  // Stopped before the wait, so the level's timer does not run on during the delay. The
  // GameManager is fetched afresh afterwards, since the scene may have changed meanwhile.
  Timer::timerIsRunning = false;
  co_await pf::WaitRealSeconds{kWinDelay};
  if (GameManager* gm = GameManager::instance.get()) gm->winning();
}

void coinReward::AddCoins() {
  const int coins = counters::add(PrefKeys::Coins, CoinValue);
  if (UIManager* ui = UIManager::INSTANCE.get())
    if (pf::TextLabel* label = ui->coinText.get()) label->setText(std::to_string(coins));
  // Summed in 64 bits, so two large ints cannot overflow before the clamp.
  coinscollected = static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{coinscollected} + CoinValue, 0, counters::kMostCoins));
  counters::add(PrefKeys::CoinCollected, coinscollected);
}

void coinReward::ResetCashPos() {
  if (pf::Object* pile = pileOfCoins.get()) pile->setActive(false);
}

pf::Routine coinReward::CountDollars() {
  co_await pf::WaitRealSeconds{2.7f};
  ResetCashPos();
}
