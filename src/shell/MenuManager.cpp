#include "shell/MenuManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "ads/AdsManager_AdmobMediation.h"
#include "platform/audio/audio.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "progress/PrefKeys.h"
#include "shell/LoadingScreen.h"
#include "shell/refused_level.h"
#include "progress/counters.h"

namespace {
/// Seconds of scaled time from the menu's start until the level buttons are unlocked.
constexpr float kUnlockDelaySeconds = 1;
/// Seconds of scaled time between a level request and the start of its load (the loading
/// panel shows meanwhile).
constexpr float kLevelLoadDelaySeconds = 1.2f;
/// Seconds of scaled time the notice of a refused level stays up unless tapped away.
constexpr float kNoticeSeconds = 8;
/// Build index of level 1; level N is at N + 1.
constexpr int kFirstLevelScene = 2;
/// Seconds of scaled time a menu message stays up.
constexpr float kMessageSeconds = 2.5f;

/// Levels in the build (scenes after the splash and the menu).
int levelCount() { return std::max(0, pf::scenes().sceneCount() - kFirstLevelScene); }
}  // namespace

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
  pf::field(v, "MessageText", MessageText);
  pf::field(v, "NoticePanel", NoticePanel);
  pf::field(v, "NoticeText", NoticeText);
  pf::field(v, "NoticeDetail", NoticeDetail);
  pf::field(v, "LoadingPanel", LoadingPanel);
  pf::field(v, "BackPanels", BackPanels);
  pf::field(v, "QuitQuestion", QuitQuestion);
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

void MenuManager::onStart() {
  auto& prefs = pf::prefs();
  // The level screens count power-up charges from these; undo charges are only ever read.
  for (std::string_view key : {PrefKeys::Freezcount, PrefKeys::Unscrewcount})
    if (!prefs.hasKey(key)) prefs.setInt(key, 0);
  Levels.clear();
  if (pf::Object* parent = LevelParent.get())
    for (std::size_t i = 1; i < parent->childCount(); ++i) Levels.emplace_back(parent->child(i));
  // A store from before the unlock stopped at the last level may hold one past it: that player
  // has won everything.
  const int stored = counters::read(PrefKeys::levelnumber, 1);
  const int levels = levelCount();
  allLevelsWon = prefs.getInt(PrefKeys::AllLevelsWon, 0) == 1 || (levels > 0 && stored > levels);
  levelUnlocked = levels > 0 ? std::min(stored, levels) : stored;
  invoke("unlockLevels", kUnlockDelaySeconds);
  SetSettingsUi();
  const std::string coins = std::to_string(counters::read(PrefKeys::Coins));
  if (pf::TextLabel* label = MenuCoinText.get()) label->setText(coins);
  if (pf::TextLabel* label = LevelCoinText.get()) label->setText(coins);
  if (auto notice = boltfall::takeRefusedLevel()) {
    if (pf::TextLabel* label = NoticeText.get()) label->setText(notice->title);
    if (pf::TextLabel* label = NoticeDetail.get()) label->setText(notice->detail);
    if (pf::Object* panel = NoticePanel.get()) {
      panel->setActive(true);
      invoke("HideNotice", kNoticeSeconds);
    } else {
      pf::log().warning("{} ({}); the menu has no NoticePanel to show it", notice->title, notice->detail);
    }
  }
  if (AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.get())
    ads->ShowBanner(BannerType::SmallBannerType, AdPosition::Bottom);
}

void MenuManager::onUpdate() {
  if (!pf::input().backPressedThisFrame()) return;
  // A level on its way cannot be called back.
  if (LoadingPanel && LoadingPanel->activeInHierarchy()) return;
  for (auto& ref : BackPanels)
    if (pf::Object* panel = ref.get(); panel && panel->activeInHierarchy()) {
      panel->setActive(false);
      return;
    }
  if (pf::Object* quit = QuitQuestion.get()) quit->setActive(true);
}

void MenuManager::LoadLevel(int levelNumber) {
  if (pf::Object* panel = LoadingPanel.get()) panel->setActive(true);
  // A number no level can have is not stored (the store keeps "Level" within 0 to its
  // ceiling); the load that follows refuses it.
  if (levelNumber >= 0 && levelNumber <= counters::kHighestLevel) counters::write(PrefKeys::Level, levelNumber);
  requestedLevel_ = levelNumber;
  invoke("callLevelLoad", kLevelLoadDelaySeconds);
}

void MenuManager::LoadLevelnew() {
  if (allLevelsWon) {
    ShowMessage("YOU HAVE WON EVERY LEVEL !!!\nPICK ANY LEVEL TO PLAY IT AGAIN");
    return;
  }
  LoadLevel(levelUnlocked);
}

void MenuManager::ShowMessage(const std::string& text) {
  if (pf::TextLabel* label = MessageText.get()) label->setText(text);
  if (pf::Object* panel = MessagePanel.get()) panel->setActive(true);
  cancelInvoke("HideMessage");
  invoke("HideMessage", kMessageSeconds);
}

void MenuManager::HideMessage() {
  if (pf::Object* panel = MessagePanel.get()) panel->setActive(false);
}

void MenuManager::unlockLevels() {
  for (std::size_t k = 0; k < Levels.size(); ++k) {
    pf::Object* level = Levels[k].get();
    pf::Button* button = level ? level->getComponent<pf::Button>() : nullptr;
    if (!button) continue;
    // Level 1 is always open; entry k is level k + 1.
    button->setInteractable(k == 0 || static_cast<int>(k) < levelUnlocked);
  }
  if (levelUnlocked > 0) pf::log().info("{}", levelUnlocked);
}

void MenuManager::callLevelLoad() {
  const int level = requestedLevel_ ? *requestedLevel_ : counters::read(PrefKeys::Level);
  requestedLevel_.reset();
  // A fresh store asks for level 0, which is level 1.
  const int buildIndex = level == 0 ? kFirstLevelScene : level + 1;
  // A refused load takes its loading panel down again and tells the player why.
  auto refuse = [this](const std::string& why) {
    if (pf::Object* panel = LoadingPanel.get()) panel->setActive(false);
    ShowMessage(why);
  };
  if (level < 0 || buildIndex >= pf::scenes().sceneCount()) {
    pf::log().warning("Level number is out of range.");
    refuse(fmt::format("LEVEL {} IS NOT IN THE GAME !!!", level));
    return;
  }
  LoadingScreen* loader = LoadingScreen::instance.get();
  if (!loader) {
    pf::log().warning("The menu has no loading screen: level {} cannot be loaded", level);
    refuse(fmt::format("LEVEL {} CANNOT BE LOADED !!!", level));
    return;
  }
  loader->callLevelLoad(buildIndex);
}

void MenuManager::HideNotice() {
  cancelInvoke("HideNotice");
  if (pf::Object* panel = NoticePanel.get()) panel->setActive(false);
}

void MenuManager::QuitGame() { pf::device().quit(); }

void MenuManager::DontQuit() {}

void MenuManager::BuyRemoveAds() {
  if (pf::Object* panel = Remove_AdPanel.get()) panel->setActive(true);
}

void MenuManager::PlayClickSound() {
  if (pf::AudioSource* source = BtnSound.get()) source->play();
}

void MenuManager::PlayBtnSoundPlay() {
  if (pf::AudioSource* source = PlayBtnSound.get()) source->play();
}

void MenuManager::OpenLinks(const std::string& link) { pf::device().openUrl(link); }
