#include "shell/MenuManager.h"

pf::Ref<MenuManager> MenuManager::Instance;

void MenuManager::fields(pf::FieldVisitor& v) {
  pf::field(v, "LevelParent", LevelParent);
  pf::field(v, "levelUnlocked", levelUnlocked);
  pf::field(v, "LevelCoinText", LevelCoinText);
  pf::field(v, "LevelNumberText", LevelNumberText);
  pf::field(v, "levelOn", levelOn);
  pf::field(v, "Levels", Levels);
  pf::field(v, "MenuCoinText", MenuCoinText);
  pf::field(v, "Remove_AdPanel", Remove_AdPanel);
  pf::field(v, "StorePanel", StorePanel);
  pf::field(v, "MessagePanel", MessagePanel);
  pf::field(v, "LoadingPanel", LoadingPanel);
  pf::field(v, "coinrewardSound", coinrewardSound);
  pf::field(v, "colorOff", colorOff);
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
  pf::field(v, "BtnSound", BtnSound);
  pf::field(v, "PlayBtnSound", PlayBtnSound);
}

void MenuManager::onAwake() { Instance = this; }
void MenuManager::onStart() {}
void MenuManager::LoadLevel(int) {}
void MenuManager::LoadLevelnew() {}
void MenuManager::unlockLevels() {}
void MenuManager::QuitGame() {}
void MenuManager::DontQuit() {}
void MenuManager::BuyRemoveAds() {}
void MenuManager::PlayClickSound() {}
void MenuManager::PlayBtnSoundPlay() {}
void MenuManager::OpenLinks(const std::string&) {}
void MenuManager::SetSettingsUi() {}
void MenuManager::ToggleSounds() {}
void MenuManager::ToggleMusic() {}
void MenuManager::ToggleVibration() {}
void MenuManager::CheckSound() {}
void MenuManager::CheckMusic() {}
void MenuManager::CheckVibration() {}
void MenuManager::callLevelLoad() {}
