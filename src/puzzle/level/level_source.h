#pragma once
// Levels in the build's scene list: a file in a "levels" folder is a level file, expanded into
// its scene when it is loaded.
#include <filesystem>
#include <optional>
#include <string>

namespace pf {
class Log;
}

namespace level {

/// The scene text of a scene-list entry that is a level file; nothing for other entries; an
/// empty text, with every problem logged (file and entry), for a level that cannot be built.
/// Problems that leave a playable level (a piece with no bolt, say) are logged as errors and the
/// level is built anyway.
std::optional<std::string> levelSceneText(const std::filesystem::path& contentDir, const std::string& entry,
                                          pf::Log& log);

/// True for the entries levelSceneText handles: JSON files in a folder named "levels".
bool isLevelEntry(const std::string& entry);

}  // namespace level
