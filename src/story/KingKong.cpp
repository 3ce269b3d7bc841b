#include "story/KingKong.h"

#include "hud/UIManager.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"
#include "puzzle/GameManager.h"
#include "story/story_delays.h"
#include "story/story_sound.h"

pf::Ref<KingKong> KingKong::instance;

namespace {
// Seconds of scaled time from the roar to the chains bursting.
constexpr float kRoarSeconds = 2.3f;
// The push each chain gets every frame of the blast: impulse strength (newton-seconds), reach
// (metres) and how far below the chain the blast is taken to be (metres), which throws it up.
constexpr float kBlastForce = 5;
constexpr float kBlastRadius = 1;
constexpr float kBlastUpwards = 0.1f;
// Seconds the girl takes to slide into her copy's place (scaled time).
constexpr float kGrabSeconds = 0.1f;
// Real-time seconds from the grab to the ape's tween, and from the tween to the win.
constexpr float kTweenAfterGrabRealSeconds = 2.5f;
constexpr float kWinAfterTweenRealSeconds = 3;

bool levelWon() { return UIManager::INSTANCE && UIManager::INSTANCE->win; }
}  // namespace

void KingKong::fields(pf::FieldVisitor& v) {
  pf::field(v, "chains", chains);
  pf::field(v, "chainsRigid", chainsRigid);
  pf::field(v, "chainblast", chainblast);
  pf::field(v, "girl", girl);
  pf::field(v, "dupgirl", dupgirl);
  pf::field(v, "hand", hand);
}

void KingKong::onAwake() { instance = this; }

void KingKong::onUpdate() {
  if (!chainblast) return;
  for (std::size_t i = 0; i < chainsRigid.size(); ++i) {
    if (i < chains.size())
      if (pf::Object* chain = chains[i].get()) chain->setParent(nullptr, true);
    pf::Rigidbody* body = chainsRigid[i].get();
    if (!body) continue;
    body->setKinematic(false);
    // Centred on the chain itself, so it is thrown up and away again on every frame.
    body->addExplosionForce(kBlastForce, body->gameObject().position(), kBlastRadius, kBlastUpwards);
  }
}

void KingKong::kingkongfun() {
  pf::setTrigger(&gameObject(), "Roar");
  story::playSound("Chain");
  pf::Ref<KingKong> self(this);
  story::afterSeconds(*this, kRoarSeconds, [self] { self->chainblast = true; });
}

void KingKong::girlposchange() {
  story::playSound("Girl");
  pf::Object* standing = girl.get();
  pf::Object* copy = dupgirl.get();
  if (standing && copy) {
    auto& tw = pf::tweens();
    tw.localMove(*standing, copy->localPosition(), kGrabSeconds).ease(pf::Ease::Linear);
    tw.rotateTo(*standing, copy->localRotation(), kGrabSeconds, pf::Space::Local).ease(pf::Ease::Linear);
    tw.scaleTo(*standing, copy->localScale(), kGrabSeconds).ease(pf::Ease::Linear);
  }
  if (standing) standing->setActive(false);
  if (copy) {
    copy->setActive(true);
    // From now on she moves with the hand.
    if (pf::Object* holder = hand.get()) copy->setParent(holder, true);
  }
  if (!standing || !copy || !hand) pf::log().warning("KingKong: girl, dupgirl or hand is not set");
  pf::Ref<KingKong> self(this);
  story::afterRealSeconds(*this, kTweenAfterGrabRealSeconds, [self] {
    KingKong* ape = self.get();
    if (auto* tween = ape->gameObject().getComponent<pf::TweenAnimation>()) tween->play();
    if (levelWon()) return;
    story::afterRealSeconds(*ape, kWinAfterTweenRealSeconds, [] {
      if (GameManager* gm = GameManager::instance.get()) gm->winning();
    });
  });
}
