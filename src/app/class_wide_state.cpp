/*
 * Puts the static fields of the game's classes back to fixed starting values: first the countdown
 * and level counters, then the references to live objects, together with the ads managers' memory
 * figures and reward receivers. It only assigns and clears statics, so prepareGame can run it
 * before any component is registered or any scene is loaded. A class that gains a static field
 * needs a line here, or its value carries over into the next game started in the same process.
 */
#include "app/class_wide_state.h"

#include "ads/AdsManager_AdmobMediation.h"
#include "ads/AdsManager_Backup.h"
#include "hud/PowerUpManager.h"
#include "hud/Timer.h"
#include "hud/UIManager.h"
#include "progress/DailyRewardHandler.h"
#include "progress/LevelProgressManager.h"
#include "progress/ProgressBarController.h"
#include "puzzle/Board.h"
#include "puzzle/Finish.h"
#include "puzzle/GameManager.h"
#include "puzzle/Key.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/TouchDrop.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "shell/LoadingScreen.h"
#include "shell/MenuManager.h"
#include "story/Cameramove.h"
#include "story/KingKong.h"
#include "story/Wednesday.h"

namespace boltfall {

void resetClassWideState() {
  // The values each field has when the program starts.
  Timer::timeRemaining = 10;
  Timer::timerIsRunning = true;
  UIManager::LvlNum = 1;
  UIManager::levelAttempts = 0;
  UIManager::currentLvl = 0;
  ProgressBarController::currentStep = 0;
  GameManager::temp = 0;

  // References to live objects: an id of an engine that is gone could name an object of the next.
  GameManager::instance.reset();
  Board::instance.reset();
  Finish::instance.reset();
  Key::instance.reset();
  LevelInfo::instance.reset();
  TouchDrop::instance.reset();
  Cameramove::Instance.reset();
  KingKong::instance.reset();
  Wednesday::instance.reset();
  UIManager::INSTANCE.reset();
  PowerUpManager::instance.reset();
  ProgressBarController::ins.reset();
  LevelProgressManager::instance.reset();
  DailyRewardHandler::Instance.reset();
  MenuManager::Instance.reset();
  LoadingScreen::instance.reset();
  AudioManager::instance.reset();
  FirebaseManager::ins.reset();
  AdsManager_AdmobMediation::Instance.reset();
  AdsManager_AdmobMediation::memoryAvailable = 0;
  // Receivers registered during an earlier run must not be there to answer a reward of this one.
  AdsManager_AdmobMediation::clearRewardReceivers();
  AdsManager_Backup::_instance.reset();
  AdsManager_Backup::memoryAvailable = 0;
}

}  // namespace boltfall
