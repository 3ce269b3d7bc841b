#pragma once
// The daily reward calendar of the menu: seven days, each paying its coins once, and once more
// twice over for a rewarded ad. A claim starts a wait of resetTimeInSeconds (24 hours) shown as
// hh:mm:ss; when it has passed the calendar moves on one day, after the seventh back to the
// first. However long the player was away, it moves one day per wait: no day is skipped.
//
// The state lives in the store ("CurrentDay", "RewardClaimed", "DoubleRewardClaimed",
// "NextRewardTime" as local date-time text, see platform/time/date_time.h) and is flushed to disk
// after every change, so a claim survives the game being killed right after it.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

class DailyRewardHandler final : public pf::Component {
 public:
  /// The live calendar, set when its object is created; the ad reward reaches it through this.
  static pf::Ref<DailyRewardHandler> Instance;

  /// Claims the day's reward; its object is shown while the day is open.
  pf::Ref<pf::Button> claimButton;
  /// Asks for the double reward; its object is shown after the claim until the double claim.
  pf::Ref<pf::Button> doubleRewardButton;
  /// Time left until the next day, hh:mm:ss; its object is shown while the day is claimed.
  pf::Ref<pf::TextLabel> countdownText;
  /// Coins of days 0 to 6; needs seven entries (a missing one pays nothing, with a warning).
  std::vector<int> rewardAmounts;
  /// Wait after a claim, seconds of the local clock.
  float resetTimeInSeconds = 86400;
  /// Not read.
  pf::Ref<pf::Object> DailyRewardPanel;
  /// Not read.
  pf::Ref<pf::Object> MainMenuPanel;
  /// The current day, 0 to 6.
  int currentDay = 0;
  /// The current day's reward has been claimed.
  bool rewardClaimed = false;
  /// The current day's double reward has been claimed (implies rewardClaimed).
  bool doubleRewardClaimed = false;
  /// Earliest moment of the next day, seconds since the Unix epoch on the local clock. While
  /// rewardClaimed is set it is the last claim plus resetTimeInSeconds.
  double nextRewardTime = 0;
  /// One picture per day, in day order; each carries a Button.
  std::vector<pf::Ref<pf::UiImage>> Days;
  /// Not read.
  std::string NormalDayOn, NormalDayOff, LastDayOn, LastDayOff;
  /// The calendar's short message panel, and its text.
  pf::Ref<pf::Object> WarnigPanel;
  pf::Ref<pf::TextLabel> WarningMsg;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  /// Reads the calendar from the store (or resets it on a first start), shows it, and begins the
  /// countdown: at once, then every second of scaled time.
  void onStart() override;

  /// The claim button: pays the open day once and starts the wait.
  void ClaimReward();
  /// The double button: asks the backup network for a rewarded ad (the mediation manager only
  /// says whether there is a connection). With no ad to show, says so in the message panel.
  void GetDoubleReward();
  /// The rewarded ad was watched: pays twice the day's amount once and starts the wait again.
  void ClaimDoubleReward();
  /// Moves to the next day once the wait has passed (day 6 is followed by day 0).
  void NextDay();
  /// Back to an open day 0, stored and flushed.
  void ResetRewards();

  /// Pays `multiplier` times the amount of `day` into "Coins" and says so in the message panel.
  void GiveReward(int day, int multiplier);
  /// Shows the day buttons, the claim and double buttons, the countdown and the menu's coins as
  /// the state says.
  void UpdateButtons();
  /// Once a second (a repeating delayed call): the time left, or the next day when it is up.
  void UpdateCountdown();
  /// Shows `MSG` in the message panel for 0.8 s of scaled time, with the menu's reward sound.
  void ShowWarningPanel(const std::string& MSG);
  /// Hides the message panel (the delayed call ShowWarningPanel sets up).
  void HideWarningPanel();

 private:
  void readStore();
  void storeNextRewardTime();
};
