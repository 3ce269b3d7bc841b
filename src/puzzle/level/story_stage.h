#pragma once
// The objects of a story scene's stage, indexed for its references the way the scene builder
// resolves them: by "id", by a unique name, or by a path of names ("Cage/cagedoor").
#include "platform/data/json.h"
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace level {

class Stage {
 public:
  struct Entry {
    /// The object's JSON, owned by the document the stage was built from (which must outlive it).
    const pf::Json* node;
    std::string name;
    /// Index of the parent entry; -1 for an object at the root.
    int parent;
  };

  /// Adds an object and, after it, its children (any depth).
  void add(const pf::Json& node, int parent);

  /// Whether a reference (without its "@") is an "id" of the stage.
  bool hasId(const std::string& ref) const { return byId_.count(ref) > 0; }
  /// The entry a reference (without its "@") names, or -1 with `problem` saying why.
  int resolve(const std::string& ref, std::string& problem) const;

  /// The first component of that type on an entry; null when it has none.
  const pf::Json* component(int entry, const std::string& type) const;
  /// Every component of that type on the stage, with its entry.
  std::vector<std::pair<int, const pf::Json*>> components(const std::string& type) const;

  int size() const { return static_cast<int>(entries_.size()); }
  const Entry& entry(int i) const { return entries_[i]; }

 private:
  int descend(int from, const std::string& path) const;

  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::vector<int>> byName_;
  std::unordered_map<std::string, int> byId_;
};

}  // namespace level
