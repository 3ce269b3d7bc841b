// What the calendar shows: the day buttons, the claim and double buttons, the countdown and the
// short message panel.
#include <algorithm>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/object.h"
#include "platform/time/local_clock.h"
#include "progress/DailyRewardHandler.h"
#include "progress/PrefKeys.h"
#include "progress/daily_reward_math.h"
#include "shell/MenuManager.h"

namespace {
// The longest wait the day-only countdown can show.
constexpr double kLastSecondOfADay = 86399;
// Scaled seconds a message stays up.
constexpr float kMessageSeconds = 0.8f;

void show(pf::Component* c, bool shown) {
  if (c) c->gameObject().setActive(shown);
}
}  // namespace

void DailyRewardHandler::UpdateButtons() {
  for (int i = 0; i < static_cast<int>(Days.size()); ++i) {
    pf::UiImage* day = Days[i].get();
    pf::Button* button = day ? day->gameObject().getComponent<pf::Button>() : nullptr;
    if (!button) continue;
    if (i < currentDay) {
      button->setEnabled(true);
      button->setInteractable(false);
    } else if (i == currentDay) {
      button->setEnabled(true);
      button->setInteractable(!rewardClaimed);
    } else {
      button->setEnabled(false);
    }
  }
  show(claimButton.get(), !rewardClaimed);
  show(doubleRewardButton.get(), rewardClaimed && !doubleRewardClaimed);
  show(countdownText.get(), rewardClaimed);
  // The countdown shows its time from the moment it appears, not from the next once-a-second
  // tick; a whole day to go reads as the tick will show it a moment later, 23:59:59, not as a
  // day-only 00:00:00.
  if (rewardClaimed)
    if (const double span = nextRewardTime - pf::localClockNow(); span > 0)
      if (pf::TextLabel* t = countdownText.get())
        t->setText(daily_reward::countdownText(std::min(span, kLastSecondOfADay)));
  if (MenuManager* menu = MenuManager::Instance.get())
    if (pf::TextLabel* coins = menu->MenuCoinText.get())
      coins->setText(std::to_string(pf::prefs().getInt(PrefKeys::Coins, 0)));
}

void DailyRewardHandler::UpdateCountdown() {
  if (!rewardClaimed) return;
  const double span = nextRewardTime - pf::localClockNow();
  if (span > 0) {
    if (pf::TextLabel* t = countdownText.get()) t->setText(daily_reward::countdownText(span));
  } else {
    NextDay();
  }
}

void DailyRewardHandler::ShowWarningPanel(const std::string& MSG) {
  if (pf::TextLabel* t = WarningMsg.get()) t->setText(MSG);
  if (MenuManager* menu = MenuManager::Instance.get())
    if (pf::AudioSource* sound = menu->coinrewardSound.get()) sound->play();
  if (pf::Object* panel = WarnigPanel.get()) panel->setActive(true);
  // A second message within 0.8 s gets its full time too.
  cancelInvoke("HideWarningPanel");
  invoke("HideWarningPanel", kMessageSeconds);
}

void DailyRewardHandler::HideWarningPanel() {
  if (pf::Object* panel = WarnigPanel.get()) panel->setActive(false);
}
