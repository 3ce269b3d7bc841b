#pragma once
// The level interface controller: one per level scene. It owns the level's panels and labels
// (caption, countdown, coin counter, win, fail and pause screens, message and reward panels,
// tutorial hints), carries the operations of their buttons, the power-up operations and the
// sound, music and vibration switches, and holds the flags the board reads and writes.
//
// Its operations live in three files: UIManager.cpp (the screens), UIManager_powerups.cpp (freeze
// time, unscrew, undo) and UIManager_settings.cpp (the switches).
#include <string>
#include <vector>

#include "ads/ad_kinds.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/timing/routine.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

class Timer;

class UIManager final : public pf::Component {
 public:
  /// The live level interface of the current level scene.
  static pf::Ref<UIManager> INSTANCE;

  // Screens and panels (scene objects).
  pf::Ref<pf::Object> winpanel;
  pf::Ref<pf::Object> PausePanel;
  pf::Ref<pf::Object> FailPanel;
  /// Short message panel; its text is Msg. Hidden again 0.8 s (scaled) after it shows.
  pf::Ref<pf::Object> MsgPanel;
  /// Shown while a retry reloads the level.
  pf::Ref<pf::Object> LoadingPanel;
  /// Offers a power-up charge for a rewarded ad; its text is RewMsg. Hidden again after 4 s.
  pf::Ref<pf::Object> RewardPanel;
  /// The reward panel's ad buttons, one per power-up; only the wanted one is shown.
  pf::Ref<pf::Object> freezeTimerewardbutton;
  pf::Ref<pf::Object> unscrewrewardButton;
  pf::Ref<pf::Object> undorewardButton;
  pf::Ref<pf::TextLabel> Msg;
  pf::Ref<pf::TextLabel> RewMsg;
  /// The win screen's next button and the fail screen's retry button (named for the trace).
  pf::Ref<pf::Object> nextbutton;
  pf::Ref<pf::Object> retrybutton;
  /// The win screen's "watch an ad to double the coins" button.
  pf::Ref<pf::Object> DoubleCoinButton;
  /// The level caption shown during play ("LEVEL n").
  pf::Ref<pf::TextLabel> levelNmbr;
  /// The countdown label (written by Timer, animated by the freeze power-up).
  pf::Ref<pf::TextLabel> TimerText;
  /// The win screen's place within the group of five levels ("p/5", "p/4" below level 5).
  pf::Ref<pf::TextLabel> levelnumberwinscreen;
  /// The caption over the group bar: it promises a gift for a full group, and says so when the
  /// gift is paid (kGroupGiftCoins coins, once per group, for the newest level).
  pf::Ref<pf::TextLabel> giftText;
  /// Levels that show the tutorial hint.
  std::vector<int> helplevel;
  /// The win screen's progress fill for the group of five (fill 0..1).
  pf::Ref<pf::UiImage> lvlBgFill;
  /// The win screen's group picture (its UiImage shows one of specialImages).
  pf::Ref<pf::Object> lvlNumImgs;
  std::string unFilled;
  std::string filling;
  /// Group pictures by group, 0 to 12.
  std::vector<std::string> specialImages;

  /// The highest unlocked level ("levelnumber", default 1), read when the object wakes.
  static int LvlNum;
  /// Retries since the next-level button was last used; only logged. Counts across reloads.
  static int levelAttempts;

  /// The level is won; set once by GameManager::winning and kept for the rest of the scene.
  bool win = false;
  /// The time ran out and the fail panel opened; kept for the rest of the scene. A level is
  /// never both won and failed: whichever comes first stands.
  bool failed = false;

  // Tutorial hints.
  pf::Ref<pf::Object> PinObject;
  pf::Ref<pf::Object> PinObjLv3;
  pf::Ref<pf::Object> FillObject;
  pf::Ref<pf::Object> FillObjLv3;
  /// Caption shown on level 3 only.
  pf::Ref<pf::Object> KeyText;
  /// This level shows the tutorial hint.
  bool help = false;
  /// Tutorial hint steps: the bolt is pointed at (pin), then the holes (fill).
  bool pin = false;
  bool fill = false;
  static int currentLvl;

  /// Coin burst templates: one piece's reward, and the reward for the piece that clears the board.
  pf::Ref<pf::Object> SingleCoin;
  pf::Ref<pf::Object> MultipleCoin;
  /// The coin counter icon the coins fly to (it pulses as each arrives).
  pf::Ref<pf::Object> TargetObj;
  /// The wallet's label ("Coins").
  pf::Ref<pf::TextLabel> coinText;
  /// The win screen's coins earned in this level.
  pf::Ref<pf::TextLabel> CoinsCollectedText;
  /// Build index of this level scene.
  int currentSceneIndex = 0;
  pf::Ref<pf::AudioSource> GameplayMusic;

  // Settings switches: state, the switch's picture and the picture names for on and off.
  bool Vibration = true;
  pf::Ref<pf::UiImage> VibrationBtnImg;
  std::string VibrateOn;
  std::string VibrateOff;
  bool Sound = true;
  pf::Ref<pf::UiImage> SoundBtnImg;
  std::string SoundOn;
  std::string SoundOff;
  bool Music = true;
  pf::Ref<pf::UiImage> MusicBtnImg;
  std::string MusicOn;
  std::string MusicOff;
  /// The level's background music; music off plays it at volume 0.
  pf::Ref<pf::AudioSource> BGMusic;

  // Power-ups.
  /// The unscrew power-up button (made non-interactable after its first use in a level).
  pf::Ref<pf::Object> UnscrewBtn;
  pf::Ref<pf::Object> UndoBtn;
  pf::Ref<pf::Object> FreezTimeBtn;
  /// Template of the freeze icon that flies to the timer label.
  pf::Ref<pf::Object> freezImg;
  /// The scene's timer, found when the scene starts.
  pf::Ref<Timer> timerScript;
  /// Unscrew armed (the next bolt tapped is taken out), and an unscrew under way.
  bool DestroyScrew = false;
  bool unscrewing = false;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  void onStart() override;
  void onUpdate() override;

  // --- Screens (UIManager.cpp) ---
  /// The level is won: stops the countdown, asks for an interstitial and opens the win panel
  /// 0.05 s (scaled) later.
  void Winpanel();
  /// The time ran out: opens the fail panel and stops the game (time scale 0).
  void CallFail();
  /// Hides the hints of the play (the unlock message and its hands, the key caption, the
  /// tutorial pointers) when the level ends.
  void hidePlayHints();
  /// Buttons.
  void NextlevelButton();
  void retryButton();
  void HomeButton();
  void PauseButton(bool paused);
  void WatchVideoToDoubleCoins();
  void cancelinvokefunctions();
  /// The reward of a watched double-coins ad: the level's coins once more.
  void DoubleCoinsCollected();
  /// Shows MSG on the message panel for 0.8 s of scaled time.
  void ShowMsgPanel(const std::string& MSG);
  /// Shows msg on the reward panel for 4 s of scaled time.
  void showRewardedPanel(const std::string& msg);
  /// Hides the message panel and the reward panel (a delayed call by name).
  void HideMsgPanel();
  /// Coins paid when a win fills the group bar.
  static constexpr int kGroupGiftCoins = 100;
  /// The win screen's group-of-five display for LvlNum.
  void LevelNumberHandler();
  /// Pays the group gift when this win filled the group bar (see giftText).
  void payGroupGift(bool groupFull);
  /// LvlNum's place within its group of five, 1..5, from its last decimal digit.
  int HandlingUnlockBasedOnLevel() const;

  // --- Power-ups (UIManager_powerups.cpp) ---
  void FreezTime();
  void Unscrew();
  void UndoMove();
  void WatchVdoAdForFreezTime();
  void WatchVdoAdForUnscrew();
  void WatchVdoAdForUndoMove();
  /// The timer label turns blue and pulses; then the countdown stands for 15 s.
  void AnimateTimerText();
  /// Grows `obj` and fades it out, then destroys it.
  void ExplodeAndDestroy(pf::Object& obj);
  /// Lifts every remaining plug out of the board and arms the unscrew.
  void MoveBoltParents();

  // --- Switches (UIManager_settings.cpp) ---
  /// Shows the wallet and applies the stored switches (called at the end of the scene start).
  void SettingsUi();
  void ToggleSounds();
  void ToggleMusic();
  void ToggleVibration();
  void CheckSound();
  void CheckMusic();
  void CheckVibration();

 private:
  /// The win screen routine: the coins earned, then 0.05 s later the panel.
  pf::Routine winactive();
  /// The shared rewarded-ad request for reward kind `kind`.
  void requestRewardedAd(videoConditions kind);
  /// Asks the ad layer for an interstitial at the end of a level (mediation, then backup).
  void showLevelEndInterstitial();
  /// The power-up counters' per-frame refresh (UIManager_powerups.cpp).
  void showPowerUpCounters();
};
