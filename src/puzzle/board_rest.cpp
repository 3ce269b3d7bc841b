#include "puzzle/board_rest.h"

#include <cmath>

#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics3d/collider.h"
#include "platform/scene/world.h"
#include "platform/engine.h"
#include "puzzle/GameManager.h"
#include "puzzle/Key.h"

namespace {
/// A piece moving slower than this (board units per second, radians per second) counts as at rest.
constexpr float kRestSpeed = 0.05f;
}  // namespace

bool piecesAtRest() {
  for (pf::Object* piece : pf::world().findAllWithTag("CUBE")) {
    auto* body = piece->getComponent<pf::Rigidbody2D>();
    if (!body || body->destroying()) continue;  // caught: it falls free now
    const pf::Vec2 v = body->velocity();
    if (v.x * v.x + v.y * v.y > kRestSpeed * kRestSpeed || std::fabs(body->angularVelocity()) > kRestSpeed) return false;
  }
  return true;
}

bool boardSettled() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || gm->gamestate != GameManager::State::Done) return false;
  if (pf::Object* spare = gm->dupcolider.get())
    if (auto* pin = spare->getComponent<pf::CircleCollider2D>(); pin && pin->enabled()) return false;
  // A key that has been touched switches its trigger off and flies to its lock; it is done when
  // the lock has opened and the key object has gone.
  for (pf::Object* o : pf::world().objects()) {
    if (!o->activeInHierarchy() || !o->getComponent<Key>()) continue;
    if (auto* c = o->getComponent<pf::Collider>(); c && !c->enabled()) return false;
  }
  return piecesAtRest();
}
