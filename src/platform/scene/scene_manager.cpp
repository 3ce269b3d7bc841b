/*
 * Keeps the ordered list of scene entries and swaps the world's contents from one entry to
 * another. Requests made during a frame are only recorded; endFrame() carries out at most one of
 * them through activate(), which empties the world, sets the active index and name, and then
 * builds. loadSceneNow() takes the same path at once. An entry's text comes from the scene source
 * when one is set and answers, otherwise from the file under the content folder.
 */
#include "platform/scene/scene_manager.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "platform/trace/trace.h"

namespace pf {

SceneManager::SceneManager(World& world, Trace& trace, Log& log) : world_(world), trace_(trace), log_(log) {}
SceneManager::~SceneManager() = default;

bool SceneManager::loadBuildList(const std::filesystem::path& contentDir) {
  contentDir_ = contentDir;
  auto file = contentDir / "build.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log_.error("{}: cannot open the build's scene list", file.string());
    return false;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    log_.error("{}: not valid JSON: {}", file.string(), e.what());
    return false;
  }
  // On a document that is not an object, find() yields end(), so calling it before the is_object()
  // test does no harm.
  auto scenes = doc.find("scenes");
  if (!doc.is_object() || scenes == doc.end() || !scenes->is_array()) {
    log_.error("{}: expected {{\"scenes\": [\"scenes/....json\", ...]}}", file.string());
    return false;
  }
  scenes_.clear();
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    const auto& s = (*scenes)[i];
    if (!s.is_string()) {
      log_.error("{}: scenes[{}] must be a file name", file.string(), i);
      return false;
    }
    scenes_.push_back(s.get<std::string>());
  }
  return true;
}

std::string SceneManager::sceneName(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
  if (source_)
    if (auto text = source_(scenes_[buildIndex])) return sceneNameOfText(*text);
  return readSceneName(contentDir_ / scenes_[buildIndex]);
}

// With 3 entries, index 2 replaces the last one, index 3 appends and index 4 is ignored.
void SceneManager::setScenePath(int buildIndex, std::string entry) {
  if (buildIndex < 0 || buildIndex > sceneCount()) return;
  if (buildIndex == sceneCount()) scenes_.push_back(std::move(entry));
  else scenes_[buildIndex] = std::move(entry);
}

std::string SceneManager::scenePath(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
  return scenes_[buildIndex];
}

void SceneManager::loadScene(int buildIndex) {
  trace_.line("load").integer("index", buildIndex).str("mode", "sync");
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log_.error("Cannot load scene {}: the build has scenes 0 to {}", buildIndex, sceneCount() - 1);
    return;
  }
  // There is a single slot, so a later request in the same frame replaces an earlier one.
  pendingSync_ = buildIndex;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(int buildIndex) {
  trace_.line("load").integer("index", buildIndex).str("mode", "async");
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log_.error("Cannot load scene {}: the build has scenes 0 to {}", buildIndex, sceneCount() - 1);
    return nullptr;
  }
  auto op = std::make_shared<AsyncSceneLoad>();
  op->index_ = buildIndex;
  // The caller and this list share the object, which is how a change to allowSceneActivation
  // reaches endFrame().
  async_.push_back(op);
  return op;
}

bool SceneManager::loadSceneNow(int buildIndex) {
  trace_.line("load").integer("index", buildIndex).str("mode", "sync");
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log_.error("Cannot load scene {}: the build has scenes 0 to {}", buildIndex, sceneCount() - 1);
    return false;
  }
  return activate(buildIndex);
}

bool SceneManager::instantiateFile(const std::string& relativePath) {
  return buildSceneFile(world_, contentDir_ / relativePath, contentDir_, log_).ok;
}

bool SceneManager::activate(int buildIndex) {
  const std::string& entry = scenes_[buildIndex];
  std::optional<std::string> text = source_ ? source_(entry) : std::nullopt;
  // An empty text means the source refused the entry. If scene 4 is refused and the handler names
  // 1, activate(1) runs with refusing_ set, so a refusal of 1 does not ask again and leaves that
  // scene empty. This happens before the world is touched, so the refused scene never unloads the
  // current one.
  if (text && text->empty() && refusal_ && !refusing_) {
    const int instead = refusal_(buildIndex);
    if (instead >= 0 && instead < sceneCount() && instead != buildIndex) {
      log_.error("Scene {} ('{}') cannot be built: showing scene {} instead", buildIndex, entry, instead);
      refusing_ = true;
      const bool ok = activate(instead);
      refusing_ = false;
      return ok;
    }
  }
  world_.unloadScene();
  // createObject() stamps new objects with this index, so it must be set before building.
  world_.setCurrentScene(buildIndex);
  // The scene becomes active before its objects wake, so that their onAwake() sees its index.
  active_ = buildIndex;
  activeName_ = text ? sceneNameOfText(*text) : readSceneName(contentDir_ / entry);
  // A scene without a declared name takes its file's stem: "scenes/first.json" becomes "first".
  if (activeName_.empty()) activeName_ = std::filesystem::path(entry).stem().string();
  trace_.line("scene").integer("index", buildIndex).str("name", activeName_);
  SceneFileResult result;
  if (!text) {
    result = buildSceneFile(world_, contentDir_ / entry, contentDir_, log_);
  } else if (!text->empty()) {
    result = buildSceneText(world_, *text, (contentDir_ / entry).string(), contentDir_, log_);
  }
  if (!result.ok) log_.error("Scene {} ('{}') was not fully built", buildIndex, scenes_[buildIndex]);
  return result.ok;
}

void SceneManager::endFrame() {
  // Background loads: the scene is read in the frame after the request (progress 0.9), then waits
  // for its activation gate.
  for (auto& op : async_) {
    if (!op->read_) {
      op->read_ = true;
      op->progress_ = 0.9f;
    }
  }
  std::shared_ptr<AsyncSceneLoad> ready;
  // Only the first open request in request order is taken; the others wait for a later frame.
  for (auto& op : async_)
    if (op->read_ && op->allowSceneActivation) {
      ready = op;
      break;
    }
  if (pendingSync_) {
    int index = *pendingSync_;
    // Cleared before activating, so a load requested by an onAwake() of the new scene is kept for
    // the next endFrame(). A background load that is also ready stays in async_ until then.
    pendingSync_.reset();
    activate(index);
    return;
  }
  if (ready) {
    std::erase(async_, ready);
    activate(ready->index_);
    // Set after activate() returns, so components waking in the new scene still see 0.9 and not
    // done.
    ready->progress_ = 1;
    ready->done_ = true;
  }
}

}  // namespace pf
