/*
 * Fixes where the board and camera stand on waking, and publishes the board through a static
 * reference that GameManager::onStart reads to place itself on it.
 */
#include "puzzle/Board.h"

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/scene/world.h"

pf::Ref<Board> Board::instance;

void Board::onAwake() {
  instance = this;
  pf::Camera* camera = pf::world().findObjectOfType<pf::Camera>();
  cam = camera ? &camera->gameObject() : nullptr;
  gameObject().setLocalPosition({0, -0.2f, -1});
  if (camera) {
    camera->gameObject().setLocalPosition({0, -1, -11});
    camera->gameObject().setLocalRotation(pf::Quat::identity());
    camera->fieldOfView = 65;
  }
}
