#include "puzzle/GameManager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "ads/AdsManager_AdmobMediation.h"
#include "hud/PowerUpManager.h"
#include "hud/Timer.h"
#include "hud/UIManager.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/path/spline_path.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_animation.h"
#include "progress/PrefKeys.h"
#include "progress/ProgressBarController.h"
#include "puzzle/Board.h"
#include "puzzle/Finish.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "story/Cameramove.h"
#include "progress/counters.h"

pf::Ref<GameManager> GameManager::instance;
int GameManager::temp = 0;

namespace {
// Levels whose win unlocks a power-up (by the value of "Level" when the level started).
constexpr int kFreezeUnlockLevel = 4;
constexpr int kUnscrewUnlockLevel = 8;
// Length of the feedback buzz of a tap, milliseconds.
constexpr int kTapVibrationMs = 80;

// A power-up counter label shows the stored charges of `key`.
void showCount(const pf::Ref<pf::TextLabel>& label, std::string_view key) {
  if (pf::TextLabel* l = label.get()) l->setText(std::to_string(pf::prefs().getInt(key, 0)));
}
}  // namespace

void GameManager::fields(pf::FieldVisitor& v) {
  pf::field(v, "gamemodes", gamemodes);
  pf::field(v, "gamestate", gamestate);
  pf::field(v, "uiimage", uiimage);
  pf::field(v, "dupcolider", dupcolider);
  pf::field(v, "totalcount", totalcount);
  pf::field(v, "donecount", donecount);
  pf::field(v, "fillPartical", fillPartical);
  pf::field(v, "animal", animal);
  pf::field(v, "Animal", Animal);
  pf::field(v, "AnimalMovePos", AnimalMovePos);
  pf::field(v, "thief", thief);
  pf::field(v, "player", player);
  pf::field(v, "playerspline", playerspline);
  pf::field(v, "Birds", Birds);
  pf::field(v, "cats", cats);
  pf::field(v, "Dogs", Dogs);
  pf::field(v, "Rabbit", Rabbit);
  pf::field(v, "Fox", Fox);
  pf::field(v, "Zebra", Zebra);
  pf::field(v, "Dear", Dear);
  pf::field(v, "Flamingo", Flamingo);
  pf::field(v, "birds", birds);
  pf::field(v, "birdsanim", birdsanim);
  pf::field(v, "birds2", birds2);
  pf::field(v, "birdsanim2", birdsanim2);
  pf::field(v, "cagedoor", cagedoor);
  pf::field(v, "keycollect", keycollect);
  pf::field(v, "test", test);
  pf::field(v, "policeMan", policeMan);
  pf::field(v, "sleepeffect", sleepeffect);
  pf::field(v, "Fail", Fail);
  pf::field(v, "BgCanvas", BgCanvas);
}

void GameManager::onAwake() {
  MainCam = pf::Camera::main();
  if (pf::BackgroundCanvas* canvas = BgCanvas.get()) canvas->renderCamera = MainCam;
  instance = this;
}

void GameManager::onStart() {
  auto& prefs = pf::prefs();
  temp = counters::read(PrefKeys::Level);
  gamestate = State::Done;
  if (Board* board = Board::instance.get()) gameObject().setPosition(board->gameObject().position());
  if (pf::Object* spare = dupcolider.get())
    if (auto* pin = spare->getComponent<pf::CircleCollider2D>()) pin->setEnabled(false);
  pf::device().prepareVibration();
  prefs.setInt(PrefKeys::CoinCollected, 0);
  Timer::timerIsRunning = true;
  // A previous level's pause or fail screen may have left the game stopped.
  pf::time().setTimeScale(1);
  PlugFind();
  if (AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.get())
    ads->ShowBanner(BannerType::SmallBannerType, AdPosition::Bottom);
  if (FirebaseManager::ins) FirebaseManager::ins->levelStartAnalytics();
}

void GameManager::PlugFind() {
  std::vector<pf::Object*> bolts = pf::world().findAllWithTag("BOLT");
  Plugs.assign(bolts.size(), nullptr);
  plugRest_.assign(bolts.size(), 0.0f);
  for (std::size_t i = 0; i < bolts.size(); ++i)
    if (pf::Object* plug = bolts[i]->parent()) {
      Plugs[i] = plug;
      plugRest_[i] = plug->localPosition().z;
    }
  pf::log().info("Collected parent objects of all BOLTs");
}

bool GameManager::levelWon() const { return UIManager::INSTANCE && UIManager::INSTANCE->win; }

void GameManager::onUpdate() {
  if (totalcount == donecount) {
    // Raised again on every such frame: the coin burst clears it when it takes it.
    if (!levelWon() && gamemodes == Modes::Null) completed = true;
    else dispatchStory();
  }
  // A level whose scene says it fails shows the fail view once, instead of any ending.
  if (Fail && !once) {
    if (Cameramove* cam = Cameramove::Instance.get()) cam->fail();
    once = true;
  }
}

void GameManager::winning() {
  UIManager* ui = UIManager::INSTANCE.get();
  if (!ui) {
    pf::log().error("The level has no UIManager: the win cannot be recorded");
    return;
  }
  if (ui->win) return;  // a level is recorded as won at most once
  if (ui->failed) return;  // the time ran out first: the fail panel stands
  auto& prefs = pf::prefs();
  counters::add(PrefKeys::Level, 1);
  if (Finish* zone = Finish::instance.get())
    if (pf::ParticleSystem* blast = zone->blast.get()) blast->play();
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("Confetti", false);
  ui->win = true;
  // The stepped progress bar counts the levels won on the way: the highest level won so far
  // seeds its step when a scene shows it, and a bar in this scene takes its step now.
  const int played = std::max(temp, 1);  // a fresh store's level 0 is level 1
  if (played > prefs.getInt(PrefKeys::CurrentLevel, 0)) {
    prefs.setInt(PrefKeys::CurrentLevel, played);
    if (ProgressBarController* bar = ProgressBarController::ins.get()) bar->OnLevelComplete();
  }
  // The last level of the build: from now on the menu tells the player every level is won.
  if (auto& scenes = pf::scenes(); scenes.activeSceneIndex() == scenes.sceneCount() - 1)
    prefs.setInt(PrefKeys::AllLevelsWon, 1);
  ui->Winpanel();
  if (temp == kFreezeUnlockLevel) {
    prefs.setInt(PrefKeys::Freez, 1);
    prefs.setInt(PrefKeys::Freezcount, 1);
    showCount(PowerUpManager::instance ? PowerUpManager::instance->FreezecounterText : nullptr, PrefKeys::Freezcount);
  }
  if (temp == kUnscrewUnlockLevel) {
    prefs.setInt(PrefKeys::Unscrew, 1);
    prefs.setInt(PrefKeys::Unscrewcount, 1);
    showCount(PowerUpManager::instance ? PowerUpManager::instance->unscrewcountertext : nullptr,
              PrefKeys::Unscrewcount);
  }
}

void GameManager::vibration() {
  // Absent reads as on, as the vibration switch shows it on a fresh install.
  if (pf::prefs().getInt(PrefKeys::Vibration, 1) == 1) pf::device().vibrate(kTapVibrationMs);
}
