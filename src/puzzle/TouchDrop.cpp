#include "puzzle/TouchDrop.h"

#include "hud/UIManager.h"
#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "puzzle/GameManager.h"
#include "puzzle/TouchBolt.h"
#include "puzzle/maskcheck.h"
#include "services/AudioManager.h"

pf::Ref<TouchDrop> TouchDrop::instance;

namespace {
// A transfer: the plug slides to the hole in the board plane, then sinks in.
constexpr float kTravelSeconds = 0.25f;
// Depth in front of the hole where the landing sparks appear.
constexpr float kSparksInFront = 1.5f;

// The refusal shake: this far each way, a quarter swing taking this long.
constexpr float kShakeDegrees = 14;
constexpr float kShakeSeconds = 0.05f;

pf::CircleCollider2D* pinOf(pf::Object* o) { return o ? o->getComponent<pf::CircleCollider2D>() : nullptr; }
}  // namespace

void TouchDrop::fields(pf::FieldVisitor& v) {
  pf::field(v, "start", start);
  pf::field(v, "boltremoveheight", boltremoveheight);
  pf::field(v, "offset", offset);
  pf::field(v, "blocking", blocking);
  pf::field(v, "Block1", Block1);
  pf::field(v, "Block2", Block2);
}

void TouchDrop::onAwake() {
  instance = this;
  boltremoveheight = 2;  // whatever the scene holds
}

void TouchDrop::onStart() {
  gameManager = GameManager::instance;
  if (AudioManager::instance) audioManager = AudioManager::instance;
  if (gameManager && gameManager->gamemodes == GameManager::Modes::Null) start = true;
}

void TouchDrop::onUpdate() {
  if (!pf::input().pointerPressedThisFrame()) return;
  UIManager* ui = UIManager::INSTANCE.get();
  if ((ui && ui->win) || !start) return;
  // A collect board's taps are TouchBolt's.
  if (TouchBolt::instance) return;
  GameManager* gm = gameManager.get();
  if (!gm) return;
  // The press's one ray, cast by the engine as it read the pointer this frame.
  const pf::RaycastHit* press = pf::engine().pointerPressHit();
  if (!press) return;
  _hit = *press;
  pf::Object* hit = _hit.object;
  if (!hit) return;
  pf::Ref<pf::Object> hitRef(hit);
  const bool ready = gm->gamestate == GameManager::State::Done;
  if (hit->compareTag("BOLT") && ready) {
    Boltshifting(*hit);
    if (ui && ui->DestroyScrew && hitRef) {
      gm->dupPlug = hit;
      if (pf::Object* plug = hit->parent()) DestroySelectedScrew(*plug);
    }
  } else if (ready && isGuardedBolt(*hit)) {
    refuse(*hit);  // its lock is still shut
  }
  // The same ray: after a bolt tap the state is Select, so a hole is never acted on by it.
  if (hitRef && hit->compareTag("Fill") && gm->gamestate == GameManager::State::Done) {
    Filling(*hit);
  } else if (hitRef && ready && gm->dupPlug && hit->getComponent<maskcheck>() && !hit->compareTag("Fill")) {
    refuse(*gm->dupPlug);  // a hole that wood still covers: the lifted bolt cannot go there
  }
}

bool TouchDrop::isGuardedBolt(pf::Object& o) {
  // A lock's bolt is its plug's second child, untagged until the key opens the lock.
  pf::Object* plug = o.parent();
  return plug && pinOf(plug) && plug->childCount() > 1 && plug->child(1) == &o &&
         !o.compareTag("BOLT");
}

void TouchDrop::refuse(pf::Object& bolt) {
  playSound("Refused");
  // A short shake of the bolt about its axis: it will not turn. A shake already running starts over.
  auto& tweens = pf::tweens();
  tweens.kill(bolt.instanceId());
  bolt.setLocalRotation(pf::Quat::identity());
  pf::Ref<pf::Object> ref(&bolt);
  tweens.rotateBy(bolt, {0, 0, kShakeDegrees}, kShakeSeconds).onComplete([ref] {
    if (pf::Object* b = ref.get())
      pf::tweens().rotateBy(*b, {0, 0, -2 * kShakeDegrees}, 2 * kShakeSeconds).onComplete([ref] {
        if (pf::Object* c = ref.get()) pf::tweens().rotateBy(*c, {0, 0, kShakeDegrees}, kShakeSeconds);
      });
  });
}

void TouchDrop::lift(pf::Object& plug, bool endsMove) {
  auto t = pf::tweens().moveAxis(plug, pf::Axis::Z, plug.localPosition().z - boltremoveheight, kLiftSeconds,
                                 pf::Space::Local);
  t.ease(pf::Ease::Linear);
  if (endsMove) {
    pf::Ref<GameManager> gm = gameManager;
    t.onComplete([gm] {
      if (gm) gm->gamestate = GameManager::State::Done;
    });
  }
}

void TouchDrop::lower(pf::Object& plug, bool endsMove) {
  auto t = pf::tweens().moveAxis(plug, pf::Axis::Z, plug.localPosition().z + boltremoveheight, kLiftSeconds,
                                 pf::Space::Local);
  t.ease(pf::Ease::Linear);
  if (endsMove) {
    pf::Ref<GameManager> gm = gameManager;
    t.onComplete([gm] {
      if (gm) gm->gamestate = GameManager::State::Done;
    });
  }
}

void TouchDrop::hintStep() {
  if (UIManager* ui = UIManager::INSTANCE.get(); ui && ui->pin) {
    ui->pin = false;
    ui->fill = true;
  }
}

void TouchDrop::playSound(const char* name) {
  if (AudioManager* a = audioManager.get()) a->Play(name, false);
}

void TouchDrop::vibrate() {
  if (GameManager* gm = gameManager.get()) gm->vibration();
}

void TouchDrop::Boltshifting(pf::Object& boltreferance) {
  GameManager* gm = gameManager.get();
  pf::Object* plug = boltreferance.parent();
  if (!gm || !plug) return;
  pf::Object* held = gm->dupPlug.get();
  if (!held) {
    // Nothing lifted: lift this one.
    gm->gamestate = GameManager::State::Select;
    hintStep();
    vibrate();
    playSound("Bolt");
    lift(*plug, true);
    gm->dupPlug = &boltreferance;
  } else if (held == &boltreferance) {
    // The lifted one again: put it back.
    vibrate();
    playSound("Bolt");
    hintStep();
    gm->gamestate = GameManager::State::Select;
    gm->dupPlug = nullptr;
    lower(*plug, true);
  } else {
    // Another one is lifted: put that back and lift this one.
    vibrate();
    playSound("Bolt");
    hintStep();
    gm->gamestate = GameManager::State::Select;
    if (pf::Object* heldPlug = held->parent()) lower(*heldPlug, false);
    gm->dupPlug = &boltreferance;
    lift(*plug, true);
  }
}

void TouchDrop::Filling(pf::Object& fillingreferance) {
  GameManager* gm = gameManager.get();
  if (!gm || !gm->dupPlug) return;
  if (UIManager* ui = UIManager::INSTANCE.get(); ui && ui->fill) ui->fill = false;
  vibrate();
  pf::Object* plug = gm->dupPlug->parent();
  if (!plug) return;
  pf::Vec3 target = fillingreferance.position();
  // The spare pin holds the pieces at the old place until the bolt has landed.
  if (pf::Object* spare = gm->dupcolider.get()) {
    spare->setLocalPosition(plug->localPosition());
    if (auto* pin = pinOf(spare)) pin->setEnabled(true);
  }
  if (auto* own = pinOf(plug)) own->setEnabled(false);
  pf::tweens().moveAxis(*plug, pf::Axis::X, target.x, kTravelSeconds);
  pf::Ref<pf::Object> plugRef(plug);
  pf::Ref<TouchDrop> self(this);
  pf::tweens()
      .moveAxis(*plug, pf::Axis::Y, target.y, kTravelSeconds)
      .ease(pf::Ease::Linear)
      .onComplete([self, plugRef, target] {
        TouchDrop* td = self.get();
        pf::Object* p = plugRef.get();
        if (!td || !p) return;
        // Landing: the bolt drives into the hole.
        td->playSound("Fill");
        if (GameManager* g = td->gameManager.get())
          if (pf::Object* sparks = g->fillPartical.get())
            pf::world().instantiate(*sparks, {target.x, target.y, target.z - kSparksInFront}, pf::Quat::identity());
        auto sink = pf::tweens().moveAxis(*p, pf::Axis::Z, p->localPosition().z + td->boltremoveheight, kLiftSeconds,
                                          pf::Space::Local);
        sink.ease(pf::Ease::Linear).onComplete([self, plugRef] {
          TouchDrop* t = self.get();
          pf::Object* landed = plugRef.get();
          if (!t || !landed) return;
          // Release: the old place lets go, the new place holds.
          GameManager* g = t->gameManager.get();
          if (g)
            if (auto* pin = pinOf(g->dupcolider.get())) pin->setEnabled(false);
          if (auto* own = pinOf(landed)) own->setEnabled(true);
          if (g) g->gamestate = GameManager::State::Done;
          if (UIManager* ui = UIManager::INSTANCE.get(); ui && ui->DestroyScrew && landed == t->unscrewTarget_.get()) {
            t->unscrewTarget_ = nullptr;
            pf::world().destroy(*landed);
            ui->DestroyScrew = false;
            ui->unscrewing = false;
          }
        });
      });
  gm->dupPlug = nullptr;
}

void TouchDrop::DestroySelectedScrew(pf::Object& screwRefference) {
  unscrewTarget_ = &screwRefference;
  Filling(screwRefference);
  if (GameManager* gm = gameManager.get()) {
    for (std::size_t i = 0; i < gm->Plugs.size(); ++i) {
      pf::Object* plug = gm->Plugs[i].get();
      if (!plug) continue;
      // Back to its hole, also when the rise has not ended yet.
      pf::tweens()
          .moveAxis(*plug, pf::Axis::Z, gm->plugRestDepth(i), kLiftSeconds, pf::Space::Local)
          .ease(pf::Ease::Linear);
    }
  }
}

void TouchDrop::putBackLifted() {
  GameManager* gm = gameManager.get();
  pf::Object* bolt = gm ? gm->dupPlug.get() : nullptr;
  pf::Object* plug = bolt ? bolt->parent() : nullptr;
  if (!plug) return;
  // Its lift, and the move that lift ends, are over: the unscrew's rise takes the plug from here.
  pf::tweens().kill(plug->instanceId());
  gm->dupPlug = nullptr;
  gm->gamestate = GameManager::State::Done;
}
