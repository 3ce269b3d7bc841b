#pragma once
// Reading scene files: JSON that lists objects, their components and every editor field.
//
// {
//   "name": "Stage1",
//   "objects": [
//     { "name": "Main Camera", "tag": "MainCamera", "position": [0, -1, -11],
//       "components": [ { "type": "Camera", "fieldOfView": 65 } ] },
//     { "name": "GameManager",
//       "components": [ { "type": "GameManager", "totalcount": 2, "dupcolider": "@SparePin" } ],
//       "children": [ ... ] },
//     { "include": "prefabs/services.json" }
//   ]
// }
//
// Object keys: "name", "id" (for references; the name serves when it is unique), "tag", "active",
// "position", "rotation" (Euler degrees), "scale", "components", "children", "include".
// A reference is "@id", "@name" or "@path/to/child"; null clears it.
#include <filesystem>
#include <string>

namespace pf {

class World;
class Log;

struct SceneFileResult {
  bool ok = false;
  std::string sceneName;
};

/// Builds every object of the file into the world's current scene. Problems are logged with the
/// file and the entry they concern; a file that cannot be read or parsed builds nothing.
SceneFileResult buildSceneFile(World& world, const std::filesystem::path& file, const std::filesystem::path& contentDir,
                               Log& log);

/// The same for a scene held as text; `displayName` names it in messages (usually its file).
SceneFileResult buildSceneText(World& world, const std::string& text, const std::string& displayName,
                               const std::filesystem::path& contentDir, Log& log);

/// The name a scene text declares ("" when it has none or does not parse).
std::string sceneNameOfText(const std::string& text);

/// The scene name a file declares ("" when unreadable); cheap enough for the scene list.
std::string readSceneName(const std::filesystem::path& file);

}  // namespace pf
