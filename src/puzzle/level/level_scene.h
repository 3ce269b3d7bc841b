#pragma once
// Expands a level file into the scene the board's components expect: the camera, holes with their
// sensors and markers, plugs with their pins and bolts, pieces, keys and locks, the spare pin, the
// catch zone and the level controller, over the level scene's fixed parts (interface, templates);
// for a story level also its stage, the camera mover and the story views.
#include <string>

#include "puzzle/level/level_file.h"

namespace level {

/// The fixed parts every level scene includes (relative to the content folder).
inline constexpr const char* kLevelBaseScene = "scenes/level_base.json";
/// The catch zone under the board, included beside the board (and moved aside with it).
inline constexpr const char* kCatchZoneScene = "scenes/catch_zone.json";

/// The scene document (JSON text) of a level; `sceneName` names the scene ("Level3").
std::string buildLevelScene(const Level& level, const std::string& sceneName);

/// "Level3" for "levels/level03.json".
std::string sceneNameForFile(const std::string& file);

/// Whether the builder names an object so in some level ("Board", "Hole3", "originalpos", ...),
/// besides what the fixed parts bring.
bool isBuiltName(const std::string& name);

}  // namespace level
