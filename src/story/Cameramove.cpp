#include "story/Cameramove.h"

#include <utility>

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"
#include "puzzle/GameManager.h"
#include "puzzle/TouchDrop.h"
#include "story/story_delays.h"

pf::Ref<Cameramove> Cameramove::Instance;

namespace {
// The intro of the fight level: seconds of scaled time to reach `wedcam`, then seconds of real
// time before the move to the board.
constexpr float kWedcamSeconds = 2;
constexpr float kWedcamHoldRealSeconds = 1;
// Every other story level holds its opening view this many seconds of real time.
constexpr float kIntroHoldRealSeconds = 3;
// Seconds of scaled time of the flights between the story view and the board view.
constexpr float kViewChangeSeconds = 2.5f;
constexpr float kFailSeconds = 1.5f;
// Seconds of scaled time the stage takes to fade out as the camera leaves it for the board.
constexpr float kStageFadeOutSeconds = 1.5f;

// The drawings of the board itself; everything else a story level draws is its stage.
bool onBoard(const std::string& mesh) {
  for (const char* m : {"board", "hole", "piece", "bolt", "key", "lock", "coin"})
    if (mesh == m) return true;
  return false;
}

GameManager::Modes currentMode() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->gamemodes : GameManager::Modes::Null;
}
}  // namespace

void Cameramove::fields(pf::FieldVisitor& v) {
  pf::field(v, "originalpos", originalpos);
  pf::field(v, "changePos", changePos);
  pf::field(v, "FailCam", FailCam);
  pf::field(v, "Animalanim", Animalanim);
  pf::field(v, "wedcam", wedcam);
}

void Cameramove::onAwake() { Instance = this; }

void Cameramove::onStart() {
  pf::Ref<Cameramove> self(this);
  if (currentMode() == GameManager::Modes::Wednesday) {
    pf::Object* view = wedcam.get();
    if (!view) {
      pf::log().error("Cameramove: the fight level has no wedcam view; the camera stays");
      story::afterRealSeconds(*this, kWedcamHoldRealSeconds, [self] { self->FirstChange(); });
      return;
    }
    pf::tweens()
        .move(gameObject(), view->position(), kWedcamSeconds)
        .ease(pf::Ease::Linear)
        .onComplete([self] {
          if (Cameramove* cam = self.get())
            story::afterRealSeconds(*cam, kWedcamHoldRealSeconds, [self] { self->FirstChange(); });
        });
    return;
  }
  story::afterRealSeconds(*this, kIntroHoldRealSeconds, [self] { self->FirstChange(); });
}

void Cameramove::flyTo(const pf::Ref<pf::Object>& view, const char* viewName, float seconds,
                       std::function<void()> arrived) {
  pf::Object* target = view.get();
  if (!target) {
    pf::log().error("Cameramove: no {} view is set; the camera stays where it is", viewName);
    arrived();
    return;
  }
  pf::tweens().move(gameObject(), target->position(), seconds).onComplete(std::move(arrived));
  // Only the position travels; the camera turns to the new view at once.
  gameObject().setRotation(target->rotation());
}

std::vector<pf::Ref<pf::MeshRenderer>> Cameramove::stageDrawings() const {
  std::vector<pf::Ref<pf::MeshRenderer>> out;
  for (pf::MeshRenderer* r : pf::world().findObjectsOfType<pf::MeshRenderer>(true))
    if (!onBoard(r->mesh)) out.emplace_back(r);
  return out;
}

void Cameramove::fadeStage(float to, float seconds) {
  std::vector<pf::Ref<pf::MeshRenderer>> stage = stageDrawings();
  pf::Ref<Cameramove> self(this);
  pf::tweens().value(
      *this, [self] { return self ? self->stageOpacity_ : 1.0f; },
      [self, stage](float a) {
        if (Cameramove* cam = self.get()) cam->stageOpacity_ = a;
        for (const auto& ref : stage)
          if (pf::MeshRenderer* r = ref.get()) r->color.a = a;
      },
      to, seconds);
}

void Cameramove::FirstChange() {
  fadeStage(0, kStageFadeOutSeconds);
  flyTo(changePos, "changePos", kViewChangeSeconds, [] {
    if (TouchDrop* taps = TouchDrop::instance.get()) taps->start = true;
  });
  if (GameManager* gm = GameManager::instance.get()) gm->test = true;
}

void Cameramove::SecondChange() {
  fadeStage(1, kViewChangeSeconds);
  flyTo(originalpos, "originalpos", kViewChangeSeconds, [] {
    if (GameManager* gm = GameManager::instance.get()) gm->DoorOpen();
  });
}

void Cameramove::fail() {
  GameManager::Modes mode = currentMode();
  if (mode != GameManager::Modes::Pig && mode != GameManager::Modes::Kingkong) return;
  flyTo(FailCam, "FailCam", kFailSeconds, [] {
    if (GameManager* gm = GameManager::instance.get()) pf::setTrigger(gm->Animal.get(), "Fail");
  });
}
