#include "hud/UIManager.h"

#include "hud/Timer.h"

pf::Ref<UIManager> UIManager::INSTANCE;
int UIManager::LvlNum = 1;
int UIManager::levelAttempts = 0;
int UIManager::currentLvl = 0;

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

void UIManager::onAwake() { INSTANCE = this; }
void UIManager::onStart() {}
void UIManager::onUpdate() {}

void UIManager::Winpanel() {}
pf::Routine UIManager::winactive() { co_return; }
void UIManager::CallFail() {}
void UIManager::NextlevelButton() {}
void UIManager::retryButton() {}
void UIManager::HomeButton() {}
void UIManager::PauseButton(bool) {}
void UIManager::WatchVideoToDoubleCoins() {}
void UIManager::cancelinvokefunctions() {}
void UIManager::DoubleCoinsCollected() {}
void UIManager::ShowMsgPanel(const std::string&) {}
void UIManager::showRewardedPanel(const std::string&) {}
void UIManager::HideMsgPanel() {}
void UIManager::LevelNumberHandler() {}
int UIManager::HandlingUnlockBasedOnLevel() const { return 1; }
void UIManager::requestRewardedAd(videoConditions) {}
void UIManager::showLevelEndInterstitial() {}
