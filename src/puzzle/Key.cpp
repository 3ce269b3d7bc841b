/*
 * A "CUBE" object touching the key starts a chain that runs once. onTriggerEnter turns the key's
 * collider off and tweens the key to the lock, the end of that tween calls arrive, and arrive
 * starts the lock's opening animation. Locked then hands over the guarded bolt and lets the lock
 * fall.
 */
#include "puzzle/Key.h"

#include "hud/UIManager.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/physics3d/collider.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"
#include "puzzle/GameManager.h"
#include "services/AudioManager.h"

pf::Ref<Key> Key::instance;

namespace {
template <class T>
T* onSelfOrChildren(pf::Object& o) {
  return o.getComponentInChildren<T>(true);
}
}  // namespace

void Key::fields(pf::FieldVisitor& v) { pf::field(v, "locking", locking); }

void Key::onAwake() { instance = this; }

void Key::onStart() { gamemanager = GameManager::instance; }

void Key::onTriggerEnter(pf::Object& other) {
  if (!other.compareTag("CUBE")) return;
  pf::Object* lock = locking.get();
  if (auto* c = gameObject().getComponent<pf::Collider>()) c->setEnabled(false);  // react once
  if (auto* anim = onSelfOrChildren<pf::TweenAnimation>(gameObject())) anim->complete();
  if (AudioManager* audio = AudioManager::instance.get()) {
    if (GameManager* gm = gamemanager.get()) gm->vibration();
    audio->Play("Key", false);
    if (GameManager* gm = gamemanager.get()) gm->keycollect = true;
  }
  if (!lock) return;
  // The key may be gone when the flight ends half a second later, so the callback asks the Ref
  // again instead of keeping `this`.
  pf::Ref<Key> self(this);
  pf::tweens().move(gameObject(), lock->position(), kFlightSeconds).onComplete([self] {
    if (Key* k = self.get()) k->arrive();
  });
}

void Key::arrive() {
  if (auto* r = onSelfOrChildren<pf::MeshRenderer>(gameObject())) r->setEnabled(false);  // into the lock
  if (AudioManager* audio = AudioManager::instance.get()) {
    audio->Play("Lock", false);
    if (GameManager* gm = gamemanager.get()) gm->vibration();
  }
  pf::Object* lock = locking.get();
  if (!lock) return;
  if (auto* opening = onSelfOrChildren<pf::TweenAnimation>(*lock)) opening->play();
  if (auto* sparks = onSelfOrChildren<pf::ParticleSystem>(*lock); sparks && !sparks->isPlaying()) sparks->play();
}

void Key::Locked() {
  pf::Object* lock = locking.get();
  if (!lock) return;
  // Child indexes start at 0, so child(1) is the second child. The "BOLT" tag is what the tap
  // handlers look for, so this is what makes the bolt tappable.
  if (pf::Object* holder = lock->parent())
    if (pf::Object* guarded = holder->child(1)) guarded->setTag("BOLT");
  gameObject().setActive(false);
  // The key is used: the caption that asks for it goes.
  if (UIManager* ui = UIManager::INSTANCE.get())
    if (pf::Object* caption = ui->KeyText.get()) caption->setActive(false);
  // Detach only after the parent was used above: a detached lock has no holder to find the bolt
  // through.
  lock->setParent(nullptr, true);
  if (auto* body = lock->getComponent<pf::Rigidbody>()) body->setKinematic(false);
}
