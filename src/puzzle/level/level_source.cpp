#include "puzzle/level/level_source.h"

#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "puzzle/level/level_file.h"
#include "puzzle/level/level_scene.h"

namespace level {

bool isLevelEntry(const std::string& entry) {
  std::filesystem::path p(entry);
  return p.extension() == ".json" && p.parent_path().filename() == "levels";
}

std::optional<std::string> levelSceneText(const std::filesystem::path& contentDir, const std::string& entry,
                                          pf::Log& log) {
  if (!isLevelEntry(entry)) return std::nullopt;
  auto path = contentDir / entry;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log.error("{}: cannot open the level file", path.string());
    return std::string();
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<Problem> problems;
  auto lvl = parseLevel(text.str(), path.string(), problems);
  for (auto& p : problems) log.error("{}: {}", p.where, p.what);
  if (!lvl) return std::string();
  return buildLevelScene(*lvl, sceneNameForFile(entry));
}

}  // namespace level
