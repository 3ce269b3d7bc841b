/*
 * Counts fallen pieces into GameManager::donecount and turns catches into coin bursts. Both
 * triggers accept only objects tagged CUBE, record them through count() and schedule
 * CoinsInstantiate by name. The 2D path also strips the piece's board physics, after which the 3D
 * trigger can meet the same piece; the shared caught_ list makes it ignore that.
 */
#include "puzzle/Finish.h"

#include "hud/UIManager.h"
#include "platform/engine.h"
#include "platform/physics2d/polygon_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/scene/world.h"
#include "progress/coinReward.h"
#include "puzzle/GameManager.h"
#include "services/AudioManager.h"

pf::Ref<Finish> Finish::instance;

namespace {
// Seconds of scaled time between a catch and its coin burst.
constexpr float kBurstDelay = 0.5f;
}  // namespace

void Finish::fields(pf::FieldVisitor& v) {
  pf::field(v, "blast", blast);
  pf::field(v, "x", x);
  pf::field(v, "y", y);
}

void Finish::onAwake() {
  instance = this;
  gameObject().setLocalPosition({-0.22f, -7, 8.29f});
}

void Finish::count(pf::Object& piece) {
  caught_.emplace_back(&piece);
  GameManager* gm = GameManager::instance.get();
  if (gm) ++gm->donecount;
}

void Finish::onTriggerEnter(pf::Object& other) {
  // A piece that still has its 2D body belongs to the board and is left to onTriggerEnter2D.
  if (!other.compareTag("CUBE") || other.getComponent<pf::Rigidbody2D>()) return;
  for (auto& c : caught_)
    if (c.get() == &other) return;
  count(other);
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("WoodDrop", false);
  invoke("CoinsInstantiate", kBurstDelay);
}

void Finish::onTriggerEnter2D(pf::Object& other) {
  if (!other.compareTag("CUBE")) return;
  count(other);
  // A kinematic body ignores gravity, so the piece would hang in place unless this is cleared.
  if (auto* body = other.getComponentInChildren<pf::Rigidbody>(true); body && body->kinematic())
    body->setKinematic(false);
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("WoodDrop", false);
  // The board lets go: from now on the piece falls as a free body.
  auto& world = pf::world();
  if (auto* body2d = other.getComponent<pf::Rigidbody2D>()) world.destroy(*body2d);
  if (auto* shape = other.getComponent<pf::PolygonCollider2D>()) world.destroy(*shape);
  invoke("CoinsInstantiate", kBurstDelay);
}

void Finish::CoinsInstantiate() {
  GameManager* gm = GameManager::instance.get();
  UIManager* ui = UIManager::INSTANCE.get();
  if (!gm || !ui) return;
  x = gm->donecount;
  y = gm->totalcount;
  // The counts are read when the burst fires, not at the catch: a burst scheduled at 9 of 10 uses
  // MultipleCoin if the tenth piece lands within the delay.
  pf::Object* tmpl = (gm->donecount == gm->totalcount ? ui->MultipleCoin : ui->SingleCoin).get();
  if (!tmpl) {
    pf::log().warning("No coin template for the burst");
    return;
  }
  pf::Object& burst = pf::world().instantiate(*tmpl, &gameObject());
  burst.setActive(true);
  burst.setLocalPosition({0, 1.25f, -50});
  burst.setLocalRotation(pf::Quat::identity());
  if (auto* reward = burst.getComponent<coinReward>()) {
    reward->CountCoins();
    reward->AddCoins();
  }
}
