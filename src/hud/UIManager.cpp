#include "hud/UIManager.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

#include "ads/AdsManager_AdmobMediation.h"
#include "ads/AdsManager_Backup.h"
#include "hud/PowerUpManager.h"
#include "hud/Timer.h"
#include "hud/level_group.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "progress/PrefKeys.h"
#include "puzzle/GameManager.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "progress/counters.h"

pf::Ref<UIManager> UIManager::INSTANCE;
int UIManager::LvlNum = 1;
int UIManager::levelAttempts = 0;
int UIManager::currentLvl = 0;

namespace {
// The menu's build index; level n lives at build index n + 1.
constexpr int kMenuScene = 1;
// Build index of level 1; level N is at N + 1.
constexpr int kFirstLevelScene = 2;
// How long the win screen waits after the win before it opens, seconds of scaled time.
constexpr float kWinPanelDelay = 0.05f;
// How long the message panel and the reward panel stay up, seconds of scaled time.
constexpr float kMessageSeconds = 0.8f;
constexpr float kRewardPanelSeconds = 4.0f;
// The time scale an interstitial restores when it closes.
constexpr float kAfterAdTimeScale = 1.0f;
// The level whose interface has the key caption and the second pair of hint pointers.
constexpr int kKeyLevel = 3;
// Local placement of the second bolt pointer: one place on the first level, one everywhere else.
constexpr pf::Vec3 kPinLv3OnFirstLevel{87, -113, 0};
constexpr pf::Vec3 kPinLv3Elsewhere{-240, 462, 0};
constexpr const char* kHideMsgPanel = "HideMsgPanel";

/// Shows or hides a scene object the scene may have left unset.
void show(const pf::Ref<pf::Object>& object, bool visible) {
  if (pf::Object* o = object.get()) o->setActive(visible);
}

void setLabel(const pf::Ref<pf::TextLabel>& label, std::string text) {
  if (pf::TextLabel* l = label.get()) l->setText(std::move(text));
}

void playSound(std::string_view name) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play(name, false);
}
}  // namespace

void UIManager::fields(pf::FieldVisitor& v) {
  pf::field(v, "winpanel", winpanel);
  pf::field(v, "PausePanel", PausePanel);
  pf::field(v, "FailPanel", FailPanel);
  pf::field(v, "MsgPanel", MsgPanel);
  pf::field(v, "LoadingPanel", LoadingPanel);
  pf::field(v, "RewardPanel", RewardPanel);
  pf::field(v, "freezeTimerewardbutton", freezeTimerewardbutton);
  pf::field(v, "unscrewrewardButton", unscrewrewardButton);
  pf::field(v, "undorewardButton", undorewardButton);
  pf::field(v, "Msg", Msg);
  pf::field(v, "RewMsg", RewMsg);
  pf::field(v, "nextbutton", nextbutton);
  pf::field(v, "retrybutton", retrybutton);
  pf::field(v, "DoubleCoinButton", DoubleCoinButton);
  pf::field(v, "levelNmbr", levelNmbr);
  pf::field(v, "TimerText", TimerText);
  pf::field(v, "levelnumberwinscreen", levelnumberwinscreen);
  pf::field(v, "giftText", giftText);
  pf::field(v, "helplevel", helplevel);
  pf::field(v, "lvlBgFill", lvlBgFill);
  pf::field(v, "lvlNumImgs", lvlNumImgs);
  pf::field(v, "unFilled", unFilled);
  pf::field(v, "filling", filling);
  pf::field(v, "specialImages", specialImages);
  pf::field(v, "win", win);
  pf::field(v, "PinObject", PinObject);
  pf::field(v, "PinObjLv3", PinObjLv3);
  pf::field(v, "FillObject", FillObject);
  pf::field(v, "FillObjLv3", FillObjLv3);
  pf::field(v, "KeyText", KeyText);
  pf::field(v, "help", help);
  pf::field(v, "pin", pin);
  pf::field(v, "fill", fill);
  pf::field(v, "SingleCoin", SingleCoin);
  pf::field(v, "MultipleCoin", MultipleCoin);
  pf::field(v, "TargetObj", TargetObj);
  pf::field(v, "coinText", coinText);
  pf::field(v, "CoinsCollectedText", CoinsCollectedText);
  pf::field(v, "currentSceneIndex", currentSceneIndex);
  pf::field(v, "GameplayMusic", GameplayMusic);
  pf::field(v, "Vibration", Vibration);
  pf::field(v, "VibrationBtnImg", VibrationBtnImg);
  pf::field(v, "VibrateOn", VibrateOn);
  pf::field(v, "VibrateOff", VibrateOff);
  pf::field(v, "Sound", Sound);
  pf::field(v, "SoundBtnImg", SoundBtnImg);
  pf::field(v, "SoundOn", SoundOn);
  pf::field(v, "SoundOff", SoundOff);
  pf::field(v, "Music", Music);
  pf::field(v, "MusicBtnImg", MusicBtnImg);
  pf::field(v, "MusicOn", MusicOn);
  pf::field(v, "MusicOff", MusicOff);
  pf::field(v, "BGMusic", BGMusic);
  pf::field(v, "UnscrewBtn", UnscrewBtn);
  pf::field(v, "UndoBtn", UndoBtn);
  pf::field(v, "FreezTimeBtn", FreezTimeBtn);
  pf::field(v, "freezImg", freezImg);
  pf::field(v, "timerScript", timerScript);
  pf::field(v, "DestroyScrew", DestroyScrew);
  pf::field(v, "unscrewing", unscrewing);
}

void UIManager::onAwake() {
  INSTANCE = this;
  // The rewards a rewarded ad grants on this screen (the ad layer's reward dispatch).
  AdsManager_AdmobMediation::setRewardReceiver(::videoConditions::FreezTimer, *this, [this] { FreezTime(); });
  AdsManager_AdmobMediation::setRewardReceiver(::videoConditions::Unscrew, *this, [this] { Unscrew(); });
  AdsManager_AdmobMediation::setRewardReceiver(::videoConditions::UndoMove, *this, [this] { UndoMove(); });
  AdsManager_AdmobMediation::setRewardReceiver(::videoConditions::doublereward, *this,
                                               [this] { DoubleCoinsCollected(); });
  LvlNum = counters::read(PrefKeys::levelnumber, 1);
  // A store written before the unlock stopped at the last level may hold one past it.
  if (const int lastLevel = pf::scenes().sceneCount() - kFirstLevelScene; lastLevel > 0 && LvlNum > lastLevel)
    LvlNum = lastLevel;
  pf::log().info("LvlNum::{}", LvlNum);
}

void UIManager::onStart() {
  if (KeyText && LvlNum == kKeyLevel) KeyText->setActive(true);
  currentSceneIndex = pf::scenes().activeSceneIndex();
  setLabel(levelNmbr, "LEVEL " + std::to_string(currentSceneIndex - 1));
  timerScript = pf::world().findObjectOfType<Timer>();
  bool helpLevel = false;
  for (int n : helplevel) helpLevel = helpLevel || n == LvlNum;
  if (helpLevel && PinObject && FillObject) {
    help = true;
    pin = true;
    fill = false;
    PinObject->setActive(true);
    if (pf::Object* first = PinObject->child(0)) first->setActive(false);
    if (pf::Object* second = PinObjLv3.get()) {
      second->setActive(true);
      second->setLocalPosition(LvlNum == 1 ? kPinLv3OnFirstLevel : kPinLv3Elsewhere);
    }
  }
  SettingsUi();
}

void UIManager::onUpdate() {
  // The back action (Escape, a phone's back button) pauses a level in play, and resumes it from
  // the pause screen; on the win and fail screens it does nothing.
  if (pf::input().backPressedThisFrame() && !win && !failed) {
    const bool paused = PausePanel && PausePanel->activeInHierarchy();
    PauseButton(!paused);
  }
  // The board moves the hint on (pin, then fill, then neither); applying a step again changes
  // nothing.
  if (help) {
    if (fill && !pin) {
      if (LvlNum == kKeyLevel) {
        show(PinObject, true);
        show(FillObject, false);
        show(PinObjLv3, false);
        show(FillObjLv3, true);
      } else {
        show(PinObject, false);
        show(FillObject, true);
      }
    }
    if (!fill && !pin) {
      show(PinObject, false);
      show(FillObject, false);
    }
  }
  showPowerUpCounters();
}

void UIManager::hidePlayHints() {
  // Over the win and fail screens nothing of the play may still point or talk.
  if (PowerUpManager* bar = PowerUpManager::instance.get()) {
    show(bar->MsgBoard, false);
    show(bar->handfreeze, false);
    show(bar->handunscrew, false);
  }
  show(KeyText, false);
  show(PinObject, false);
  show(FillObject, false);
  show(PinObjLv3, false);
  show(FillObjLv3, false);
  help = false;
}

void UIManager::Winpanel() {
  hidePlayHints();
  startRoutine(winactive());
  Timer::timerIsRunning = false;
  // An ad network failing must not keep the player from the win screen.
  try {
    showLevelEndInterstitial();
  } catch (const std::exception& e) {
    pf::log().error("The interstitial after the win failed: {}", e.what());
  }
}

pf::Routine UIManager::winactive() {
  setLabel(CoinsCollectedText, std::to_string(counters::read(PrefKeys::CoinCollected)));
  co_await pf::WaitSeconds{kWinPanelDelay};
  show(winpanel, true);
  LevelNumberHandler();
  playSound("Win");
  if (FirebaseManager* analytics = FirebaseManager::ins.get()) analytics->levelCompleteAnalytics();
}

void UIManager::CallFail() {
  // A won level, or one whose board is clear and whose win is on its way, is not failed.
  GameManager* gm = GameManager::instance.get();
  if (win || failed || (gm && gm->boardCleared())) return;
  failed = true;
  hidePlayHints();
  show(FailPanel, true);
  showLevelEndInterstitial();
  pf::time().setTimeScale(0);
  if (FirebaseManager* analytics = FirebaseManager::ins.get()) analytics->levelFailAnalytics();
}

void UIManager::showLevelEndInterstitial() {
  AdsManager_AdmobMediation* mediation = AdsManager_AdmobMediation::Instance.get();
  AdsManager_Backup* backup = AdsManager_Backup::Instance.get();
  if (mediation && mediation->IsInterstitialLoaded(InterstitialType::interstitial))
    mediation->ShowInterstitial(InterstitialType::interstitial, kAfterAdTimeScale);
  else if (backup && backup->IsInterstitialLoaded())
    backup->ShowInterstitial(kAfterAdTimeScale);
}

void UIManager::NextlevelButton() {
  playSound("Fill");
  if (Vibration)
    if (GameManager* gm = GameManager::instance.get()) gm->vibration();
  levelAttempts = 0;
  auto& prefs = pf::prefs();
  auto& scenes = pf::scenes();
  // Only a win on the newest level unlocks the next one ("Level" ran ahead of "levelnumber"), and
  // never one past the last level: after the last level the menu says every level is won.
  const int lastLevel = scenes.sceneCount() - kFirstLevelScene;
  if (prefs.getInt(PrefKeys::levelnumber, 0) < prefs.getInt(PrefKeys::Level, 0) &&
      prefs.getInt(PrefKeys::levelnumber, 1) < lastLevel) {
    prefs.setInt(PrefKeys::levelnumber, prefs.getInt(PrefKeys::levelnumber, 1) + 1);
    pf::log().info("levelnumber::{}", prefs.getInt(PrefKeys::levelnumber, 1));
  }
  scenes.loadScene(currentSceneIndex < scenes.sceneCount() - 1 ? currentSceneIndex + 1 : kMenuScene);
}

void UIManager::retryButton() {
  if (AudioManager* audio = AudioManager::instance.get()) {
    audio->Play("Fill", false);
    if (GameManager* gm = GameManager::instance.get()) gm->vibration();
  }
  show(LoadingPanel, true);
  pf::scenes().loadScene(pf::scenes().activeSceneIndex());
  ++levelAttempts;
  pf::log().info("Level Attempts::{}", levelAttempts);
}

void UIManager::HomeButton() {
  pf::time().setTimeScale(1);
  show(PausePanel, false);
  show(winpanel, false);
  pf::audio().setListenerPaused(false);
  pf::scenes().loadSceneAsync(kMenuScene);
}

void UIManager::PauseButton(bool paused) {
  show(PausePanel, paused);
  pf::time().setTimeScale(paused ? 0 : 1);
  pf::audio().setListenerPaused(paused);
}

void UIManager::ShowMsgPanel(const std::string& MSG) {
  setLabel(Msg, MSG);
  show(MsgPanel, true);
  invoke(kHideMsgPanel, kMessageSeconds);
}

void UIManager::showRewardedPanel(const std::string& msg) {
  setLabel(RewMsg, msg);
  show(RewardPanel, true);
  invoke(kHideMsgPanel, kRewardPanelSeconds);
}

void UIManager::HideMsgPanel() {
  // Every pending hide closes whatever is open when it falls due, not only its own message.
  if (MsgPanel && MsgPanel->activeSelf()) MsgPanel->setActive(false);
  if (RewardPanel && RewardPanel->activeSelf()) RewardPanel->setActive(false);
}

void UIManager::cancelinvokefunctions() { cancelInvoke(kHideMsgPanel); }

void UIManager::requestRewardedAd(videoConditions kind) {
  AdsManager_AdmobMediation* mediation = AdsManager_AdmobMediation::Instance.get();
  if (mediation) {
    mediation->videoConditions = kind;
    if (!mediation->IsInternetConnection()) {
      ShowMsgPanel("NO INTERNET CONNECTION !!!");
      return;
    }
    if (mediation->IsRewardedLoaded()) {
      mediation->ShowRewardedAd();
      return;
    }
  }
  if (AdsManager_Backup* backup = AdsManager_Backup::Instance.get(); backup && backup->IsRewardedLoaded()) {
    backup->ShowRewardedAd();
    return;
  }
  ShowMsgPanel("REWARDED AD NOT AVAILABLE !!! TRY AGAIN LATER ...");
}

void UIManager::WatchVideoToDoubleCoins() { requestRewardedAd(::videoConditions::doublereward); }

void UIManager::DoubleCoinsCollected() {
  show(DoubleCoinButton, false);
  const int earned = counters::read(PrefKeys::CoinCollected);
  setLabel(CoinsCollectedText, std::to_string(2 * std::int64_t{earned}));
  // The wallet label of the level is not refreshed: the next scene shows the new total.
  counters::add(PrefKeys::Coins, earned);
}

void UIManager::LevelNumberHandler() {
  LevelGroupView view = levelGroupView(LvlNum);
  pf::log().info("Group place {} of level {}", view.position, LvlNum);
  if (pf::UiImage* bar = lvlBgFill.get()) bar->fillAmount = view.fill;
  setLabel(levelnumberwinscreen, view.label);
  payGroupGift(view.fill >= 1);
  if (!view.picture) return;  // a group just finished keeps its picture
  pf::UiImage* picture = lvlNumImgs ? lvlNumImgs->getComponent<pf::UiImage>() : nullptr;
  if (!picture) return;
  auto index = static_cast<std::size_t>(*view.picture);
  if (index < specialImages.size())
    picture->picture = specialImages[index];
  else
    pf::log().warning("The win screen has no group picture {} (it has {})", index, specialImages.size());
}

void UIManager::payGroupGift(bool groupFull) {
  // The gift belongs to the win that fills the group: the newest level, once.
  auto& prefs = pf::prefs();
  const int played = std::max(GameManager::temp, 1);
  if (!groupFull || played != LvlNum || prefs.getInt(PrefKeys::GiftLevel, 0) >= LvlNum) return;
  prefs.setInt(PrefKeys::GiftLevel, LvlNum);
  const int coins = counters::add(PrefKeys::Coins, kGroupGiftCoins);
  setLabel(coinText, std::to_string(coins));
  setLabel(giftText, fmt::format("GIFT: +{} COINS !!!", kGroupGiftCoins));
  playSound("CollectCoin");
}

int UIManager::HandlingUnlockBasedOnLevel() const { return positionInGroup(LvlNum); }
