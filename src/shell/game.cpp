/*
 * Brings the game up in order: component registration, the build list, a check of the start scene,
 * then the load itself. A failed step makes startGame return false, and the steps after it do not
 * run.
 */
#include "shell/game.h"

#include <cstdlib>

#include "hud/UIManager.h"
#include "platform/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_manager.h"
#include "puzzle/Board.h"
#include "puzzle/GameManager.h"
#include "shell/AudioManager.h"

namespace boltfall {

namespace {
// The objects that live for the whole run, as the splash scene creates them.
constexpr const char* kServicesPrefab = "prefabs/services.json";
}  // namespace

void registerGameComponents(pf::ComponentRegistry& registry) {
  registry.add<AudioManager>("AudioManager").method("HitMethod", &AudioManager::HitMethod);
  // Methods are registered under text names, so renaming one in C++ must keep the string that
  // callers use.
  registry.add<GameManager>("GameManager")
      .method("PlugFind", &GameManager::PlugFind)
      .method("winning", &GameManager::winning)
      .method("vibration", &GameManager::vibration);
  registry.add<Board>("Board");
  registry.add<UIManager>("UIManager");
}

bool startGame(pf::Engine& engine, int startScene) {
  registerGameComponents(engine.registry());
  auto& scenes = engine.scenes();
  if (!scenes.loadBuildList(engine.config().contentDir)) return false;
  if (startScene < 0 || startScene >= scenes.sceneCount()) {
    engine.log().error("There is no scene {}: the build has scenes 0 to {}", startScene, scenes.sceneCount() - 1);
    return false;
  }
  // Starting past scene 0 skips the splash, which otherwise creates the services, so they are made
  // here before the scene loads.
  if (startScene != 0 && !scenes.instantiateFile(kServicesPrefab)) return false;
  return scenes.loadSceneNow(startScene);
}

std::filesystem::path defaultContentDir() {
  // An empty variable counts as unset and falls back to the built-in directory.
  if (const char* dir = std::getenv("BOLTFALL_CONTENT"); dir && *dir) return dir;
  return BOLTFALL_CONTENT_DIR;
}

}  // namespace boltfall
