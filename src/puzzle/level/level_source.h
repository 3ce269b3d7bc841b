#pragma once
// Levels in the build's scene list: a file in a "levels" folder is a level file, expanded into
// its scene when it is loaded. A story level's story scene is read with it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/level/level_file.h"

namespace pf {
class Log;
}

namespace level {

/// Reads the level file `entry` (relative to `contentDir`) and, for a story level, its story
/// scene into Level::stage. Every mistake found is added to `problems` (named after the file it
/// is in). Returns nothing when the level cannot be built (then a refusing problem says why): the
/// file is missing, unreadable or damaged, it holds what the loader refuses (overlapping holes,
/// counts beyond the ceilings of level_file.h), or its story scene cannot be used.
std::optional<Level> loadLevel(const std::filesystem::path& contentDir, const std::string& entry,
                               std::vector<Problem>& problems);

/// The scene text of a scene-list entry that is a level file; nothing for other entries; an
/// empty text, with every problem logged (file and entry) and the first refusing one in
/// `refusal`, for a level that cannot be built. Problems that leave a playable level (a piece
/// with no bolt, say) are logged as errors and the level is built anyway.
std::optional<std::string> levelSceneText(const std::filesystem::path& contentDir, const std::string& entry,
                                          pf::Log& log, std::string* refusal = nullptr);

/// Reads what every story level takes from the shared scenes, so that processes copied from
/// this one later find it read.
void readSharedScenes(const std::filesystem::path& contentDir);

/// True for the entries levelSceneText handles: JSON files in a folder named "levels".
bool isLevelEntry(const std::string& entry);

}  // namespace level
