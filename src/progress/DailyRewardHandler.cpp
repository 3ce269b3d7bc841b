#include "progress/DailyRewardHandler.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ads/AdsManager_AdmobMediation.h"
#include "ads/AdsManager_Backup.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/object.h"
#include "platform/time/local_clock.h"
#include "progress/PrefKeys.h"
#include "progress/daily_reward_math.h"
#include "progress/counters.h"

namespace {
constexpr std::string_view kNoInternet = "NO INTERNET CONNECTION !!!";
constexpr std::string_view kNoAd = "REWARDED AD NOT AVAILABLE !!! TRY AGAIN LATER ...";
}  // namespace

pf::Ref<DailyRewardHandler> DailyRewardHandler::Instance;

void DailyRewardHandler::fields(pf::FieldVisitor& v) {
  pf::field(v, "claimButton", claimButton);
  pf::field(v, "doubleRewardButton", doubleRewardButton);
  pf::field(v, "countdownText", countdownText);
  pf::field(v, "rewardAmounts", rewardAmounts);
  pf::field(v, "resetTimeInSeconds", resetTimeInSeconds);
  pf::field(v, "DailyRewardPanel", DailyRewardPanel);
  pf::field(v, "MainMenuPanel", MainMenuPanel);
  pf::field(v, "currentDay", currentDay);
  pf::field(v, "rewardClaimed", rewardClaimed);
  pf::field(v, "doubleRewardClaimed", doubleRewardClaimed);
  pf::field(v, "Days", Days);
  pf::field(v, "NormalDayOn", NormalDayOn);
  pf::field(v, "NormalDayOff", NormalDayOff);
  pf::field(v, "LastDayOn", LastDayOn);
  pf::field(v, "LastDayOff", LastDayOff);
  pf::field(v, "WarnigPanel", WarnigPanel);
  pf::field(v, "WarningMsg", WarningMsg);
}

void DailyRewardHandler::onAwake() {
  Instance = this;
  // The double reward a rewarded ad grants (the ad layer's reward dispatch).
  AdsManager_AdmobMediation::setRewardReceiver(videoConditions::DoubleDailyReward, *this,
                                               [this] { ClaimDoubleReward(); });
}

void DailyRewardHandler::onStart() {
  if (pf::prefs().hasKey(PrefKeys::CurrentDay)) {
    readStore();
  } else {
    ResetRewards();
  }
  UpdateButtons();
  invokeRepeating("UpdateCountdown", 0, 1);
}

void DailyRewardHandler::readStore() {
  auto& prefs = pf::prefs();
  const double now = pf::localClockNow();
  currentDay = prefs.getInt(PrefKeys::CurrentDay, 0);
  if (currentDay < 0 || currentDay >= daily_reward::kDays) {
    pf::log().warning("The store's \"{}\" is {}, not a day of the calendar (0 to 6): starting again at day 0",
                      PrefKeys::CurrentDay, currentDay);
    currentDay = 0;
    prefs.setInt(PrefKeys::CurrentDay, 0);
    prefs.flush();
  }
  rewardClaimed = prefs.getInt(PrefKeys::RewardClaimed, 0) == 1;
  doubleRewardClaimed = prefs.getInt(PrefKeys::DoubleRewardClaimed, 0) == 1;
  if (!prefs.hasKey(PrefKeys::NextRewardTime)) {
    nextRewardTime = now;
    return;
  }
  // A time that cannot be read back (damaged, written by another program or in another form)
  // makes the wait over now: a claimed day moves on at the next tick, an open day stays open,
  // and the readable time of now is written back so the calendar is whole again. The player
  // gets at most one day early; no day is lost or skipped.
  std::string text = prefs.getString(PrefKeys::NextRewardTime, "");
  std::string wrong;
  // An integer, not a text (a text is never read as a number: the store warns about that).
  if (constexpr const char* kNoText = "\x01"; prefs.getString(PrefKeys::NextRewardTime, kNoText) == kNoText)
    text = std::to_string(prefs.getInt(PrefKeys::NextRewardTime, 0));
  if (auto at = pf::parseDateTime(text, &wrong)) {
    nextRewardTime = static_cast<double>(at->unixSeconds);
  } else {
    pf::log().warning("The store's \"{}\" is \"{}\", which is not a date and time ({}): the wait is over now",
                      PrefKeys::NextRewardTime, text, wrong);
    nextRewardTime = now;
    storeNextRewardTime();
    prefs.flush();
    return;
  }
  // The device's clock was turned back, or the time was written far ahead: a wait is never longer
  // than one reset from now, so the calendar cannot stall for days.
  if (nextRewardTime > now + resetTimeInSeconds) {
    pf::log().warning("The store's \"{}\" is \"{}\", more than {} s ahead of the clock: the wait starts again now",
                      PrefKeys::NextRewardTime, text, resetTimeInSeconds);
    nextRewardTime = now + resetTimeInSeconds;
    storeNextRewardTime();
    prefs.flush();
  }
}

void DailyRewardHandler::storeNextRewardTime() {
  pf::prefs().setString(PrefKeys::NextRewardTime, pf::formatDateTime(pf::deviceDateTime(nextRewardTime)));
}

void DailyRewardHandler::ResetRewards() {
  auto& prefs = pf::prefs();
  currentDay = 0;
  rewardClaimed = false;
  doubleRewardClaimed = false;
  nextRewardTime = pf::localClockNow();
  prefs.setInt(PrefKeys::CurrentDay, 0);
  prefs.setInt(PrefKeys::RewardClaimed, 0);
  prefs.setInt(PrefKeys::DoubleRewardClaimed, 0);
  storeNextRewardTime();
  prefs.flush();
  UpdateButtons();
}

void DailyRewardHandler::ClaimReward() {
  if (rewardClaimed || currentDay > daily_reward::kDays - 1) {
    pf::log().warning("Reward already claimed or all rewards claimed.");
    return;
  }
  GiveReward(currentDay, 1);
  rewardClaimed = true;
  nextRewardTime = pf::localClockNow() + resetTimeInSeconds;
  auto& prefs = pf::prefs();
  storeNextRewardTime();
  prefs.setInt(PrefKeys::RewardClaimed, 1);
  prefs.flush();
  UpdateButtons();
}

void DailyRewardHandler::GetDoubleReward() {
  AdsManager_AdmobMediation* mediation = AdsManager_AdmobMediation::Instance.get();
  if (mediation) {
    mediation->videoConditions = videoConditions::DoubleDailyReward;
    if (!mediation->IsInternetConnection()) {
      ShowWarningPanel(std::string(kNoInternet));
      return;
    }
  }
  // Only the backup network is asked for the double reward.
  AdsManager_Backup* backup = AdsManager_Backup::Instance.get();
  if (backup && backup->IsRewardedLoaded()) {
    backup->ShowRewardedAd();
  } else {
    ShowWarningPanel(std::string(kNoAd));
  }
}

void DailyRewardHandler::ClaimDoubleReward() {
  if (doubleRewardClaimed || !rewardClaimed || currentDay > daily_reward::kDays - 1) {
    pf::log().warning("Double reward already claimed or conditions not met.");
    return;
  }
  GiveReward(currentDay, 2);
  doubleRewardClaimed = true;
  // The wait starts again from the double claim.
  nextRewardTime = pf::localClockNow() + resetTimeInSeconds;
  auto& prefs = pf::prefs();
  storeNextRewardTime();
  prefs.setInt(PrefKeys::DoubleRewardClaimed, 1);
  prefs.flush();
  UpdateButtons();
}

void DailyRewardHandler::NextDay() {
  if (!rewardClaimed || pf::localClockNow() < nextRewardTime) {
    pf::log().warning("Cannot move to the next day yet.");
    return;
  }
  rewardClaimed = false;
  doubleRewardClaimed = false;
  currentDay = daily_reward::followingDay(currentDay);
  auto& prefs = pf::prefs();
  prefs.setInt(PrefKeys::CurrentDay, currentDay);
  prefs.setInt(PrefKeys::RewardClaimed, 0);
  prefs.setInt(PrefKeys::DoubleRewardClaimed, 0);
  prefs.flush();
  UpdateButtons();
}

void DailyRewardHandler::GiveReward(int day, int multiplier) {
  int perDay = 0;
  if (day >= 0 && day < static_cast<int>(rewardAmounts.size())) {
    perDay = rewardAmounts[day];
  } else {
    pf::log().warning("DailyRewardHandler on '{}' has no reward amount for day {} (rewardAmounts has {}): paying 0",
                      gameObject().name(), day + 1, rewardAmounts.size());
  }
  const std::int64_t wide = std::int64_t{multiplier} * perDay;
  const int amount = static_cast<int>(std::clamp<std::int64_t>(wide, 0, std::numeric_limits<int>::max()));
  pf::log().info("Reward for day {} given with multiplier: {}, Amount: {}", day + 1, multiplier, amount);
  auto& prefs = pf::prefs();
  // A wallet already near the largest integer stays there rather than wrapping negative.
  counters::add(PrefKeys::Coins, amount);
  ShowWarningPanel(daily_reward::rewardMessage(amount));
  prefs.flush();
}
