/*
 * Brings the game up on an engine: it clears what an earlier run left in static fields, registers
 * the component classes by name, connects the level loader to the scene manager and then enters a
 * first scene. prepareGame has to succeed before enterFirstScene, which checks its index against
 * the build list loaded there; startGame chains the two. Two callbacks installed on the way stay
 * with the scene manager and share one string, through which the reason for a refused level
 * travels from the loader to the menu's notice.
 */
#include "app/game.h"

#include <cstdlib>
#include <fmt/format.h>
#include <memory>

#include "ads/AdsManager_AdmobMediation.h"
#include "ads/TestingAdmobMediation.h"
#include "app/class_wide_state.h"
#include "art/register_art.h"
#include "hud/PowerUpManager.h"
#include "hud/Timer.h"
#include "hud/UIManager.h"
#include "platform/device/install_layout.h"
#include "platform/engine.h"
#include "platform/harness/runner.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_manager.h"
#include "progress/DailyRewardDay.h"
#include "progress/DailyRewardHandler.h"
#include "progress/LevelProgressManager.h"
#include "progress/ProgressBarController.h"
#include "progress/coinReward.h"
#include "puzzle/Board.h"
#include "puzzle/Bolt.h"
#include "puzzle/BoltPick.h"
#include "puzzle/TouchBolt.h"
#include "puzzle/Finish.h"
#include "puzzle/GameManager.h"
#include "puzzle/HoleMask.h"
#include "puzzle/Key.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/NewBolt.h"
#include "puzzle/TouchDrop.h"
#include "puzzle/level/level_source.h"
#include "puzzle/maskcheck.h"
#include "puzzle/solution_player.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "shell/LevelPages.h"
#include "shell/LoadingScreen.h"
#include "shell/MenuManager.h"
#include "shell/OnOffTest.h"
#include "shell/PanelSwitch.h"
#include "shell/QuitPanel.h"
#include "shell/RenameChildren.h"
#include "shell/SafeAreaController.h"
#include "shell/Splash.h"
#include "shell/menu.h"
#include "shell/refused_level.h"
#include "progress/counters.h"
#include "story/Cameramove.h"
#include "story/KingKong.h"
#include "story/Wednesday.h"

namespace boltfall {

namespace {
// The objects that live for the whole run, as the splash scene creates them.
constexpr const char* kServicesPrefab = "prefabs/services.json";
// Place of the menu in the build list, and the scene a refused level falls back to. Level 1 is
// scene 2, right after it, which is why the refusal notice subtracts 1 from the scene index.
constexpr int kMenuScene = 1;
}  // namespace

// Each string is the key under which the registry knows a class or method, and the compiler does
// not check it against the C++ name beside it. A renamed method still builds with its old string,
// while a changed string breaks whatever looks it up by the old one. This has to run before the
// first scene or prefab is loaded.
void registerGameComponents(pf::ComponentRegistry& registry) {
  registry.add<AudioManager>("AudioManager").method("HitMethod", &AudioManager::HitMethod);
  registry.add<GameManager>("GameManager")
      .method("PlugFind", &GameManager::PlugFind)
      .method("winning", &GameManager::winning)
      .method("vibration", &GameManager::vibration)
      .method("callcamMove", &GameManager::callcamMove)
      .method("DoorOpen", &GameManager::DoorOpen)
      .method("AnimalAnimation", &GameManager::AnimalAnimation)
      .method("TigerAttack", &GameManager::TigerAttack)
      .method("birdscats", &GameManager::birdscats)
      .method("BirdsPoliceChase", &GameManager::BirdsPoliceChase)
      .method("BirdsPolicemove", &GameManager::BirdsPolicemove);
  // A class with no method lines is known to the registry by its name alone; none of its methods
  // can be found by a string.
  registry.add<Board>("Board");
  registry.add<UIManager>("UIManager")
      .method("NextlevelButton", &UIManager::NextlevelButton)
      .method("retryButton", &UIManager::retryButton)
      .method("HomeButton", &UIManager::HomeButton)
      .method("PauseButton", &UIManager::PauseButton)
      .method("WatchVideoToDoubleCoins", &UIManager::WatchVideoToDoubleCoins)
      .method("cancelinvokefunctions", &UIManager::cancelinvokefunctions)
      .method("DoubleCoinsCollected", &UIManager::DoubleCoinsCollected)
      .method("HideMsgPanel", &UIManager::HideMsgPanel)
      .method("LevelNumberHandler", &UIManager::LevelNumberHandler)
      .method("Winpanel", &UIManager::Winpanel)
      .method("CallFail", &UIManager::CallFail)
      .method("FreezTime", &UIManager::FreezTime)
      .method("Unscrew", &UIManager::Unscrew)
      .method("UndoMove", &UIManager::UndoMove)
      .method("WatchVdoAdForFreezTime", &UIManager::WatchVdoAdForFreezTime)
      .method("WatchVdoAdForUnscrew", &UIManager::WatchVdoAdForUnscrew)
      .method("WatchVdoAdForUndoMove", &UIManager::WatchVdoAdForUndoMove)
      .method("AnimateTimerText", &UIManager::AnimateTimerText)
      .method("MoveBoltParents", &UIManager::MoveBoltParents)
      .method("SettingsUi", &UIManager::SettingsUi)
      .method("ToggleSounds", &UIManager::ToggleSounds)
      .method("ToggleMusic", &UIManager::ToggleMusic)
      .method("ToggleVibration", &UIManager::ToggleVibration);
  registry.add<Timer>("Timer");
  registry.add<FirebaseManager>("FirebaseManager")
      .method("levelStartAnalytics", &FirebaseManager::levelStartAnalytics)
      .method("levelCompleteAnalytics", &FirebaseManager::levelCompleteAnalytics)
      .method("levelFailAnalytics", &FirebaseManager::levelFailAnalytics);
  registry.add<TouchDrop>("TouchDrop");
  registry.add<maskcheck>("maskcheck");
  registry.add<HoleMask>("HoleMask");
  registry.add<NewBolt>("NewBolt");
  registry.add<Key>("Key").method("Locked", &Key::Locked);
  registry.add<Finish>("Finish").method("CoinsInstantiate", &Finish::CoinsInstantiate);
  registry.add<coinReward>("coinReward")
      .method("CountCoins", &coinReward::CountCoins)
      .method("AddCoins", &coinReward::AddCoins)
      .method("ResetCashPos", &coinReward::ResetCashPos);
  registry.add<LevelInfo>("LevelInfo");
  // Some method names, such as ToggleSounds, are also given for UIManager. Every chain hangs on
  // its own add call and binds its own class's function, so the same string can serve both.
  registry.add<MenuManager>("MenuManager")
      .method("LoadLevel", &MenuManager::LoadLevel)
      .method("LoadLevelnew", &MenuManager::LoadLevelnew)
      .method("unlockLevels", &MenuManager::unlockLevels)
      .method("QuitGame", &MenuManager::QuitGame)
      .method("DontQuit", &MenuManager::DontQuit)
      .method("BuyRemoveAds", &MenuManager::BuyRemoveAds)
      .method("PlayClickSound", &MenuManager::PlayClickSound)
      .method("PlayBtnSoundPlay", &MenuManager::PlayBtnSoundPlay)
      .method("OpenLinks", &MenuManager::OpenLinks)
      .method("ToggleSounds", &MenuManager::ToggleSounds)
      .method("ToggleMusic", &MenuManager::ToggleMusic)
      .method("ToggleVibration", &MenuManager::ToggleVibration)
      .method("callLevelLoad", &MenuManager::callLevelLoad)
      .method("HideMessage", &MenuManager::HideMessage)
      .method("HideNotice", &MenuManager::HideNotice);
  registry.add<PowerUpManager>("PowerUpManager").method("UpdateButtonStates", &PowerUpManager::UpdateButtonStates);
  registry.add<Splash>("Splash");
  registry.add<LoadingScreen>("LoadingScreen").method("LoadScene", &LoadingScreen::LoadScene);
  registry.add<menu>("menu");
  registry.add<SafeAreaController>("SafeAreaController");
  registry.add<RenameChildren>("RenameChildren").method("RenameAllChildren", &RenameChildren::RenameAllChildren);
  registry.add<OnOffTest>("OnOffTest");
  registry.add<PanelSwitch>("PanelSwitch").method("Show", &PanelSwitch::Show).method("Hide", &PanelSwitch::Hide);
  registry.add<QuitPanel>("QuitPanel").method("DontQuit", &QuitPanel::DontQuit);
  registry.add<LevelProgressManager>("LevelProgressManager")
      .method("OnLevelComplete", &LevelProgressManager::OnLevelComplete)
      .method("UpdateProgress", &LevelProgressManager::UpdateProgress);
  registry.add<ProgressBarController>("ProgressBarController")
      .method("OnLevelComplete", &ProgressBarController::OnLevelComplete)
      .method("UpdateProgressBar", &ProgressBarController::UpdateProgressBar)
      .method("UpdateSprite", &ProgressBarController::UpdateSprite)
      .method("ResetProgressBar", &ProgressBarController::ResetProgressBar);
  registry.add<DailyRewardHandler>("DailyRewardHandler")
      .method("ClaimReward", &DailyRewardHandler::ClaimReward)
      .method("GetDoubleReward", &DailyRewardHandler::GetDoubleReward)
      .method("ClaimDoubleReward", &DailyRewardHandler::ClaimDoubleReward)
      .method("NextDay", &DailyRewardHandler::NextDay)
      .method("ResetRewards", &DailyRewardHandler::ResetRewards)
      .method("UpdateButtons", &DailyRewardHandler::UpdateButtons)
      .method("UpdateCountdown", &DailyRewardHandler::UpdateCountdown)
      .method("ShowWarningPanel", &DailyRewardHandler::ShowWarningPanel)
      .method("HideWarningPanel", &DailyRewardHandler::HideWarningPanel);
  registry.add<DailyRewardDay>("DailyRewardDay");
  registry.add<Cameramove>("Cameramove")
      .method("FirstChange", &Cameramove::FirstChange)
      .method("SecondChange", &Cameramove::SecondChange)
      .method("fail", &Cameramove::fail);
  registry.add<KingKong>("KingKong")
      .method("kingkongfun", &KingKong::kingkongfun)
      .method("girlposchange", &KingKong::girlposchange);
  registry.add<Wednesday>("Wednesday")
      .method("weddone", &Wednesday::weddone)
      .method("thiefJerk", &Wednesday::thiefJerk)
      .method("dead", &Wednesday::dead);
  registry.add<AdsManager_AdmobMediation>("AdsManager_AdmobMediation")
      .method("ShowAdInspector", &AdsManager_AdmobMediation::ShowAdInspector)
      .method("RemovedAdsSuccess", &AdsManager_AdmobMediation::RemovedAdsSuccess)
      .method("ShowUserConsent", &AdsManager_AdmobMediation::ShowUserConsent)
      .method("GetRewardCustomCode", &AdsManager_AdmobMediation::GetRewardCustomCode)
      .method("ShowLoadingAdBG", &AdsManager_AdmobMediation::ShowLoadingAdBG)
      .method("HideLoadingAdBG", &AdsManager_AdmobMediation::HideLoadingAdBG)
      .method("AfterLoadingBGBannerToShow", &AdsManager_AdmobMediation::AfterLoadingBGBannerToShow)
      .method("CheckRequestAppOpenAdOrResessionAd", &AdsManager_AdmobMediation::CheckRequestAppOpenAdOrResessionAd);
  // Further ad components are added by this call, so an ad class that does not appear in the list
  // here may still be registered.
  registerAdComponents(registry);
  registry.add<Bolt>("Bolt");
  registry.add<BoltPick>("BoltPick");
  registry.add<TouchBolt>("TouchBolt");
  registry.add<LevelPages>("LevelPages")
      .method("ShowPrevPage", &LevelPages::ShowPrevPage)
      .method("ShowNextPage", &LevelPages::ShowNextPage);
  // New components: add their lines above this one.
}

// The callback captures nothing, so the runner can keep it for as long as it needs. A failure's
// explanation goes into the string passed by reference.
void configureRunner(pf::ScriptRunner& runner) {
  runner.setSolutionPlayer([](pf::ScriptRunner& r, std::string& error) { return playStoredSolution(r, error); });
}

// Makes the engine ready without loading a scene. It returns false when there is no content
// directory or the build list does not load; by then the static fields are already reset and the
// components registered.
bool prepareGame(pf::Engine& engine) {
  // Comes first, before anything of this engine can write to the static fields; run later, it
  // could wipe references that new objects had set.
  resetClassWideState();
  registerGameComponents(engine.registry());
  art::registerArt(engine);
  (void)takeRefusedLevel();  // a notice of an earlier run in this process is not this one's
  // Done before any scene is loaded, so that scene code never meets the counters as they were
  // stored.
  counters::normalizeStored();
  auto& scenes = engine.scenes();
  // An empty path stands for content that was not found. It is tested before the build list, which
  // is read from that directory.
  if (engine.config().contentDir.empty()) {
    engine.log().error(
        "Cannot find the game's content: it belongs in share/boltfall/content beside the binary's folder "
        "(set BOLTFALL_CONTENT or --content to use another)");
    return false;
  }
  // Also supplies the scene count that enterFirstScene checks its index against.
  if (!scenes.loadBuildList(engine.config().contentDir)) return false;
  // Level files are expanded into their scenes as they load; one that cannot be built is
  // refused, and the menu shows why in its place.
  auto lastRefusal = std::make_shared<std::string>();
  // The result has three cases: no value, which is passed on as it is; an empty text, which marks
  // a refused level; and the scene's text. The directory is copied into the callback, but the
  // engine is held by reference and must outlive every scene load. The shared pointer keeps the
  // reason alive for both callbacks after prepareGame returns.
  scenes.setSceneSource([contentDir = engine.config().contentDir, &engine, lastRefusal](const std::string& entry) {
    std::string refusal;
    auto text = level::levelSceneText(contentDir, entry, engine.log(), &refusal);
    if (text && text->empty()) {
      // The player sees the file as the game names it, not where this machine keeps it.
      const std::string prefix = (contentDir / "").string();
      // Joining with an empty name gives the prefix its closing separator. With content in
      // /data/content, "/data/content/levels/a.json: bad" becomes "levels/a.json: bad". A reason
      // that does not begin with the prefix is kept whole.
      if (refusal.starts_with(prefix)) refusal.erase(0, prefix.size());
      *lastRefusal = refusal;
    }
    return text;
  });
  // Posts the notice and returns the scene to load instead. A refused scene 8 gives "LEVEL 7
  // CANNOT BE PLAYED !!!", followed by the reason the source stored last, so this relies on
  // running after the source has refused that same scene.
  scenes.setRefusalHandler([lastRefusal](int refusedIndex) {
    postRefusedLevel({fmt::format("LEVEL {} CANNOT BE PLAYED !!!", refusedIndex - 1), *lastRefusal});
    return kMenuScene;
  });
  return true;
}

// Needs a successful prepareGame first. With 12 scenes in the build, 0 to 11 are accepted; 12 or a
// negative index is logged and refused before anything is created.
bool enterFirstScene(pf::Engine& engine, int startScene) {
  auto& scenes = engine.scenes();
  if (startScene < 0 || startScene >= scenes.sceneCount()) {
    engine.log().error("There is no scene {}: the build has scenes 0 to {}", startScene, scenes.sceneCount() - 1);
    return false;
  }
  // Scene 0 creates the run-long objects itself, so loading the prefab there would make them
  // twice. Any other start skips that scene and needs them in place before its own objects look
  // for them.
  if (startScene != 0 && !scenes.instantiateFile(kServicesPrefab)) return false;
  return scenes.loadSceneNow(startScene);
}

// The && stops at the first failure: no scene is entered on an engine that could not be prepared.
bool startGame(pf::Engine& engine, int startScene) { return prepareGame(engine) && enterFirstScene(engine, startScene); }

std::filesystem::path defaultContentDir() {
  // A variable that is set but empty counts as not set. The path is returned without a check that
  // it exists, so a wrong one shows up only when the content is read.
  if (const char* dir = std::getenv("BOLTFALL_CONTENT"); dir && *dir) return dir;
  return pf::installedDataDir("boltfall", "content");
}

}  // namespace boltfall
