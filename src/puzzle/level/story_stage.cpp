/*
 * Flattens a stage's object trees into one list and resolves references against it. add stores a
 * parent before its children and fills the name and id maps; the other methods only read, so all
 * objects must be added before an answer about a unique name holds. resolve tries an id, then a
 * name or a path, and descend follows a path through the parent links.
 */
#include "puzzle/level/story_stage.h"

#include <fmt/format.h>

namespace level {

using json = pf::Json;

void Stage::add(const json& node, int parent) {
  const int index = size();
  auto name = node.find("name");
  // Objects without a name share "Object", so a reference by that name is ambiguous as soon as
  // there are two.
  entries_.push_back({&node, name != node.end() && name->is_string() ? name->get<std::string>() : std::string("Object"), parent});
  byName_[entries_.back().name].push_back(index);
  if (auto id = node.find("id"); id != node.end() && id->is_string()) byId_[id->get<std::string>()] = index;
  if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
    for (const json& k : *kids)
      if (k.is_object()) add(k, index);
}

int Stage::resolve(const std::string& ref, std::string& problem) const {
  // The whole reference is tried as an id first, so an id wins over an object's name.
  if (auto it = byId_.find(ref); it != byId_.end()) return it->second;
  const auto slash = ref.find('/');
  const std::string first = ref.substr(0, slash);
  auto it = byName_.find(first);
  if (it == byName_.end()) {
    problem = fmt::format("no object named '{}' on the stage", first);
    return -1;
  }
  if (slash == std::string::npos) {
    if (it->second.size() > 1) {
      problem = fmt::format("more than one object is named '{}': give the one meant an \"id\"", first);
      return -1;
    }
    return it->second.front();
  }
  // Here a shared first name is no error: with two objects named "Cage", "Cage/cagedoor" finds the
  // first added that has such a child.
  for (int candidate : it->second)
    if (int found = descend(candidate, ref.substr(slash + 1)); found >= 0) return found;
  problem = fmt::format("no object at the path '{}' on the stage", ref);
  return -1;
}

const json* Stage::component(int entry, const std::string& type) const {
  const json& node = *entries_[entry].node;
  auto comps = node.find("components");
  if (comps == node.end() || !comps->is_array()) return nullptr;
  for (const json& c : *comps)
    if (c.is_object() && c.contains("type") && c["type"] == type) return &c;
  return nullptr;
}

std::vector<std::pair<int, const json*>> Stage::components(const std::string& type) const {
  std::vector<std::pair<int, const json*>> out;
  for (int i = 0; i < size(); ++i)
    if (const json* c = component(i, type)) out.emplace_back(i, c);
  return out;
}

int Stage::descend(int from, const std::string& path) const {
  const auto slash = path.find('/');
  const std::string first = path.substr(0, slash);
  // Only direct children match, and a dead end goes on to the next child of the same name.
  for (int i = 0; i < size(); ++i) {
    if (entries_[i].parent != from || entries_[i].name != first) continue;
    if (slash == std::string::npos) return i;
    if (int found = descend(i, path.substr(slash + 1)); found >= 0) return found;
  }
  return -1;
}

}  // namespace level
