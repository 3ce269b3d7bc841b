/*
 * Turns a scene-list entry that is a level file into the text of its scene. levelSceneText screens
 * the entry, has loadLevel read it, logs the problems found and passes the finished Level to
 * buildLevelScene. The level is parsed before its story, because it gives both the story's path
 * and the mode the story is checked for. The story is then checked against the object names of the
 * two shared scenes and the builder's own names. Names from the shared scenes stay in a
 * process-wide cache under a mutex, which readSharedScenes fills ahead of time.
 */
#include "puzzle/level/level_source.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/data/json.h"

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

/// Every object name in a scene file (children too); nothing when it cannot be read. The names
/// of the last text read from each file are kept, since every story level reads the same two
/// scenes: the same text has the same names.
void collectNames(const std::filesystem::path& file, std::set<std::string>& names) {
  std::string text;
  if (!readText(file, text)) return;
  struct Known {
    std::string text;
    std::set<std::string> names;
  };
  static std::mutex lock;
  static std::map<std::string, Known> known;
  {
    std::lock_guard hold(lock);
    // The file is read on every call and its text decides: a changed file misses and is parsed
    // again. A hit saves the parse and the walk, not the read.
    if (auto it = known.find(file.string()); it != known.end() && it->second.text == text) {
      names.insert(it->second.names.begin(), it->second.names.end());
      return;
    }
  }
  std::set<std::string> found;
  // With exceptions turned off, damaged text gives a value that is no object, so it adds no names.
  pf::Json doc = pf::Json::parse(text, nullptr, false);
  if (doc.is_object() && doc.contains("objects")) {
    std::function<void(const pf::Json&)> walk = [&](const pf::Json& o) {
      if (!o.is_object()) return;
      if (o.contains("name") && o["name"].is_string()) found.insert(o["name"].get<std::string>());
      if (o.contains("children") && o["children"].is_array())
        for (const auto& c : o["children"]) walk(c);
    };
    if (doc["objects"].is_array())
      for (const auto& o : doc["objects"]) walk(o);
  }
  names.insert(found.begin(), found.end());
  // Parsing ran without the lock, so two threads may parse the same file; the later one replaces
  // the entry. The move below empties found, so names has to be filled first.
  std::lock_guard hold(lock);
  known[file.string()] = {std::move(text), std::move(found)};
}

}  // namespace

void readSharedScenes(const std::filesystem::path& contentDir) {
  std::set<std::string> names;
  collectNames(contentDir / kLevelBaseScene, names);
  collectNames(contentDir / kCatchZoneScene, names);
}

bool isLevelEntry(const std::string& entry) {
  std::filesystem::path p(entry);
  // Only the nearest folder counts: "levels/level03.json" passes, "levels/old/level03.json" does
  // not.
  return p.extension() == ".json" && p.parent_path().filename() == "levels";
}

std::optional<Level> loadLevel(const std::filesystem::path& contentDir, const std::string& entry,
                               std::vector<Problem>& problems) {
  const auto path = contentDir / entry;
  std::string text;
  if (!readText(path, text)) {
    problems.push_back({path.string(), "cannot open the level file", true});
    return std::nullopt;
  }
  auto lvl = parseLevel(text, path.string(), problems);
  if (lvl && refusesLevel(problems)) return std::nullopt;
  if (!lvl || lvl->story.empty()) return lvl;
  const auto storyPath = contentDir / lvl->story;
  std::string storyText;
  if (!readText(storyPath, storyText)) {
    problems.push_back({path.string() + ": story", "cannot open the story scene " + storyPath.string(), true});
    return std::nullopt;
  }
  // The stage joins the level's own objects: its references must not be mistaken for theirs.
  std::set<std::string> levelNames;
  collectNames(contentDir / kLevelBaseScene, levelNames);
  collectNames(contentDir / kCatchZoneScene, levelNames);
  auto levelHas = [&levelNames](const std::string& name) { return levelNames.count(name) > 0 || isBuiltName(name); };
  lvl->stage = parseStory(storyText, storyPath.string(), lvl->mode, problems, levelHas);
  if (!lvl->stage) {
    // parseStory normally says why it refused; the general message is added only when no refusing
    // problem is listed, so that a failed load has one to show.
    if (!refusesLevel(problems)) problems.push_back({storyPath.string(), "the story scene cannot be used", true});
    return std::nullopt;
  }
  return lvl;
}

std::optional<std::string> levelSceneText(const std::filesystem::path& contentDir, const std::string& entry,
                                          pf::Log& log, std::string* refusal) {
  if (!isLevelEntry(entry)) return std::nullopt;
  std::vector<Problem> problems;
  auto lvl = loadLevel(contentDir, entry, problems);
  for (auto& p : problems) log.error("{}: {}", p.where, p.what);
  if (!lvl) {
    if (refusal) {
      // Problems that leave the level playable may stand earlier in the list, so the first entry
      // is not always the reason for the refusal.
      auto first = std::find_if(problems.begin(), problems.end(), [](const Problem& p) { return p.refuses; });
      *refusal = first == problems.end() ? entry + ": the level cannot be built" : first->where + ": " + first->what;
    }
    return std::string();
  }
  return buildLevelScene(*lvl, sceneNameForFile(entry));
}

}  // namespace level
