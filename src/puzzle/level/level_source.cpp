#include "puzzle/level/level_source.h"

#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "puzzle/level/level_scene.h"

namespace level {
namespace {

bool readText(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

}  // namespace

bool isLevelEntry(const std::string& entry) {
  std::filesystem::path p(entry);
  return p.extension() == ".json" && p.parent_path().filename() == "levels";
}

std::optional<Level> loadLevel(const std::filesystem::path& contentDir, const std::string& entry,
                               std::vector<Problem>& problems) {
  const auto path = contentDir / entry;
  std::string text;
  if (!readText(path, text)) {
    problems.push_back({path.string(), "cannot open the level file"});
    return std::nullopt;
  }
  auto lvl = parseLevel(text, path.string(), problems);
  if (!lvl || lvl->story.empty()) return lvl;
  const auto storyPath = contentDir / lvl->story;
  std::string storyText;
  if (!readText(storyPath, storyText)) {
    problems.push_back({path.string() + ": story", "cannot open the story scene " + storyPath.string()});
    return std::nullopt;
  }
  lvl->stage = parseStory(storyText, storyPath.string(), lvl->mode, problems);
  if (!lvl->stage) return std::nullopt;
  return lvl;
}

std::optional<std::string> levelSceneText(const std::filesystem::path& contentDir, const std::string& entry,
                                          pf::Log& log) {
  if (!isLevelEntry(entry)) return std::nullopt;
  std::vector<Problem> problems;
  auto lvl = loadLevel(contentDir, entry, problems);
  for (auto& p : problems) log.error("{}: {}", p.where, p.what);
  if (!lvl) return std::string();
  return buildLevelScene(*lvl, sceneNameForFile(entry));
}

}  // namespace level
