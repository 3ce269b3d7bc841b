// Scene files built into a world with every component of the game registered: problems are
// logged, objects wake, nothing crashes. Includes resolve in the game's content folder.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "app/game.h"

namespace {

pf::Engine& engine() {
  static std::unique_ptr<pf::Engine> running = [] {
    pf::EngineConfig config;
    config.headless = true;
    config.contentDir = BOLTFALL_CONTENT_DIR_FOR_FUZZ;
    config.echoLog = false;
    auto e = std::make_unique<pf::Engine>(std::move(config));
    boltfall::registerGameComponents(e->registry());
    return e;
  }();
  return *running;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pf::Engine& e = engine();
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)pf::sceneNameOfText(text);
  (void)pf::buildSceneText(e.world(), text, "scenes/fuzz.json", e.config().contentDir, e.log());
  e.world().clear();
  return 0;
}
