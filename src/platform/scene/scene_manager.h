#pragma once
// The build's scene list and scene loading. Build index 0 is the first scene of the list. A load
// replaces every object that does not survive scene loads; it happens at the end of the frame in
// which it was asked for, so nothing disappears under the feet of the frame's components.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf {

class World;
class Trace;
class Log;

/// A scene being loaded in the background. Its progress climbs to 0.9 once the scene is read and
/// stays there while `allowSceneActivation` is false; the scene replaces the current one at the
/// end of the first frame in which activation is allowed, and progress becomes 1.
class AsyncSceneLoad {
 public:
  bool allowSceneActivation = true;
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  int buildIndex() const { return index_; }

 private:
  friend class SceneManager;
  int index_ = -1;
  float progress_ = 0;
  bool done_ = false;
  bool read_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  SceneManager(World& world, Trace& trace, Log& log);
  ~SceneManager();

  /// Reads the scene list (`build.json` in the content folder: {"scenes": ["scenes/first.json", ...]}).
  /// Returns false, having logged what is wrong, when it cannot.
  bool loadBuildList(const std::filesystem::path& contentDir);
  const std::filesystem::path& contentDir() const { return contentDir_; }

  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  /// Build index of the active scene, -1 before the first load.
  int activeSceneIndex() const { return active_; }
  const std::string& activeSceneName() const { return activeName_; }
  /// Name of the scene at a build index ("" when out of range).
  std::string sceneName(int buildIndex) const;

  /// Loads a scene at the end of this frame. Out of range: logged, nothing happens.
  void loadScene(int buildIndex);
  /// Starts a background load (null when out of range).
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex);
  /// Loads a scene right now (start-up). Returns false when it could not be read.
  bool loadSceneNow(int buildIndex);
  /// Builds the objects of a scene or prefab file (path relative to the content folder) into the
  /// current scene, now. Returns false, having logged why, when the file is unusable.
  bool instantiateFile(const std::string& relativePath);

  /// Turns a scene-list entry into scene text, for entries that are not scene files themselves
  /// (levels are written in a form of their own and expanded into a scene). Returns nothing for an
  /// entry it does not handle, and an empty text, having logged why, for one it cannot use.
  using SceneSource = std::function<std::optional<std::string>(const std::string& relativePath)>;
  void setSceneSource(SceneSource source) { source_ = std::move(source); }
  /// What is shown instead of a scene whose source refuses it (the empty text above: a damaged
  /// level, say): called with the refused build index, it returns the build index to show in its
  /// place (-1: none; the scene is then left empty, as before). The refused scene is never
  /// entered; the handler is not asked again for the scene it names.
  using RefusalHandler = std::function<int(int refusedIndex)>;
  void setRefusalHandler(RefusalHandler handler) { refusal_ = std::move(handler); }
  /// Replaces (or, one past the end, appends) a scene-list entry: tools and tests play levels that
  /// are not in the build. An absolute path is used as it is.
  void setScenePath(int buildIndex, std::string entry);
  /// The path of a scene-list entry, relative to the content folder ("" when out of range).
  std::string scenePath(int buildIndex) const;

  /// Engine only: carries out a load asked for during the frame.
  void endFrame();

 private:
  bool activate(int buildIndex);
  World& world_;
  Trace& trace_;
  Log& log_;
  std::filesystem::path contentDir_;
  std::vector<std::string> scenes_;  // paths relative to the content folder
  int active_ = -1;
  std::string activeName_;
  std::optional<int> pendingSync_;
  std::vector<std::shared_ptr<AsyncSceneLoad>> async_;
  SceneSource source_;
  RefusalHandler refusal_;
  bool refusing_ = false;  // showing the stand-in of a refused scene
};

}  // namespace pf
