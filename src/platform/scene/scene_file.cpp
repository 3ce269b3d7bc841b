/*
 * Builds scene objects in a World from JSON, given as a file or as text. The first pass walks the
 * entries, follows includes, creates objects and components and queues each component with its
 * JSON. The second applies the queued fields, so a reference can name an object that comes later.
 * One Builder serves one build and holds the documents, the id and name tables and the queue;
 * JsonFieldReader sets the values and asks it to resolve references. Asking for the scene name of
 * a text keeps its parsed document for the next build on the same thread.
 */
#include "platform/scene/scene_file.h"

#include <deque>
#include <fstream>
#include <limits>
#include <optional>
#include "platform/data/json_read.h"

#include "platform/text/text_position.h"
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/log/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace pf {
namespace {

using json = nlohmann::json;

// Shortens a value for a log message: more than 40 characters become the first 37 and three dots,
// so the result has at most 40.
std::string describe(const json& j) {
  std::string s = j.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

/// "line L, column C" of a byte offset in a text.

bool parseJsonText(const std::string& text, const std::string& name, json& out, Log& log);

// Reads the whole file into memory, in binary so the text keeps its exact bytes, and leaves the
// rest to parseJsonText. A file whose text equals the last named one therefore also takes the kept
// document.
bool readJsonFile(const std::filesystem::path& file, json& out, Log& log) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log.error("{}: cannot open the scene file", file.string());
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parseJsonText(buffer.str(), file.string(), out, log);
}

/// The last scene text whose name was asked for, parsed: a scene is named just before it is
/// built, and building it takes this instead of parsing the same text again.
struct ParsedText {
  std::string text;
  std::optional<json> doc;
};
// One slot per thread, so naming a scene on one thread and building it on another parses the text
// twice but shares nothing between them.
ParsedText& lastNamed() {
  thread_local ParsedText parsed;
  return parsed;
}

// Fills out and returns true only for a JSON object. Valid JSON of another kind, such as a list,
// has already been moved into out when the false comes back.
bool parseJsonText(const std::string& text, const std::string& name, json& out, Log& log) {
  const std::string file = name;
  jsonread::ParseFailure failure;
  std::optional<json> doc;
  // The full text is compared, so a kept document is used only for exactly the text it came from.
  if (ParsedText& named = lastNamed(); named.doc && named.text == text) {
    doc = std::move(named.doc);
    // An optional that was moved from still counts as holding a value. Without this reset, a
    // second build of the same text would take the emptied document instead of parsing again.
    named = {};
  } else {
    doc = jsonread::parse(text, failure);
  }
  if (!doc) {
    log.error("{}: {}: {}", file, failure.where, failure.what);
    return false;
  }
  out = std::move(*doc);
  if (!out.is_object()) {
    log.error("{}: a scene file must hold a JSON object", file);
    return false;
  }
  return true;
}

// A component waiting for its fields. Neither pointer owns anything: the component belongs to its
// object, and the node lies inside a document kept in Builder::docs_.
struct PendingFields {
  Component* component;
  const json* node;
  std::string where;  // file and entry, for messages
};

// The reader and the builder need each other: the builder creates readers, and they log and
// resolve references through it. The reader's functions that call the builder are therefore
// defined after both classes.
class Builder;

/// Sets a component's editor fields from its JSON object, the way a scene editor would.
class JsonFieldReader final : public FieldVisitor {
 public:
  // The bottom frame is the component's own object. Its empty path marks it as such for path and
  // warnUnused.
  JsonFieldReader(Builder& builder, const json& node, std::string where)
      : builder_(builder), where_(std::move(where)) {
    stack_.push_back({&node, false, 0, ""});
  }

  void value(const char* name, bool& v) override {
    if (const json* j = take(name)) {
      if (j->is_boolean()) v = j->get<bool>();
      else bad(name, "true or false", *j);
    }
  }
  // Only a number written as an integer is accepted: 3 passes, while 3.0 and 2.5 are reported and
  // v keeps its default.
  void value(const char* name, int& v) override {
    if (const json* j = take(name)) {
      std::string why;
      if (auto n = j->is_number_integer() ? jsonread::wholeInt(*j, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max(), why)
                                          : std::nullopt)
        v = *n;
      else bad(name, "a whole number", *j);
    }
  }
  void value(const char* name, float& v) override {
    if (const json* j = take(name)) {
      if (auto f = finite(*j)) v = *f;
      else bad(name, "a number", *j);
    }
  }
  void value(const char* name, std::string& v) override {
    if (const json* j = take(name)) {
      if (j->is_string()) v = j->get<std::string>();
      else bad(name, "a text", *j);
    }
  }
  void value(const char* name, Vec3& v) override {
    if (const json* j = take(name)) {
      if (!readVec3(*j, v)) bad(name, "[x, y, z]", *j);
    }
  }
  void value(const char* name, Color& v) override {
    if (const json* j = take(name)) {
      if (!readColor(*j, v)) bad(name, "[r, g, b, a] (0 to 1) or \"#rrggbb\"", *j);
    }
  }
  // Takes either the exact name, case included, or its index. With the names "Low" and "High",
  // both "High" and 1 give 1, while "high" and 2 are reported along with the list of choices.
  void enumeration(const char* name, int& v, std::span<const std::string_view> names) override {
    const json* j = take(name);
    if (!j) return;
    if (j->is_string()) {
      auto s = j->get<std::string>();
      for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) {
          v = static_cast<int>(i);
          return;
        }
    } else if (j->is_number_integer()) {
      auto i = j->get<long long>();
      if (i >= 0 && i < static_cast<long long>(names.size())) {
        v = static_cast<int>(i);
        return;
      }
    }
    std::string choices;
    for (auto n : names) choices += (choices.empty() ? "" : ", ") + std::string(n);
    bad(name, "one of " + choices, *j);
  }
  void reference(const char* name, InstanceId& id, ComponentPicker picker) override;
  // Pushes a frame only when it returns true, so endList may be called only then; an extra call
  // would pop the enclosing frame. The same holds for beginRecord and endRecord.
  bool beginList(const char* name, std::size_t& count) override {
    const json* j = take(name);
    if (!j) return false;
    if (!j->is_array()) {
      bad(name, "a list", *j);
      return false;
    }
    count = j->size();
    // The path is worked out before the push, while the enclosing frame is still on top, so it
    // names this list as seen from outside.
    stack_.push_back({j, true, 0, path(name)});
    return true;
  }
  // List elements have no keys, so there is nothing unused to warn about, unlike in endRecord.
  void endList() override { stack_.pop_back(); }
  bool beginRecord(const char* name) override {
    const json* j = take(name);
    if (!j) return false;
    if (!j->is_object()) {
      bad(name, "an object", *j);
      return false;
    }
    stack_.push_back({j, false, 0, path(name)});
    return true;
  }
  void endRecord() override {
    warnUnused(stack_.back());
    stack_.pop_back();
  }

  /// Warns about keys of the component's object that no field took (most likely typos).
  void finish() { warnUnused(stack_.front()); }

  /// A number that fits a float and is finite (1e39 and 1e400 are not).
  static std::optional<float> finite(const json& j) {
    // The reason is dropped because callers report the expected form and the value themselves.
    std::string why;
    return jsonread::finiteFloat(j, why);
  }
  // Two numbers are enough, with z then 0: [3, 4] gives (3, 4, 0). The target is written only
  // after every element has been read, so a bad one leaves the default whole.
  static bool readVec3(const json& j, Vec3& v) {
    if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
      float e[3] = {0, 0, 0};
      for (std::size_t i = 0; i < j.size(); ++i) {
        auto f = finite(j[i]);
        if (!f) return false;
        e[i] = *f;
      }
      v = {e[0], e[1], e[2]};
      return true;
    }
    return false;
  }
  // A list holds channels as they stand, with alpha 1 if only three are given. A text has two hex
  // digits per channel, each pair divided by 255: "#ff8000" gives 1, about 0.502, 0 and alpha 1,
  // and a fourth pair sets alpha.
  static bool readColor(const json& j, Color& c) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
      float e[4] = {0, 0, 0, 1};
      for (std::size_t i = 0; i < j.size(); ++i) {
        auto f = finite(j[i]);
        if (!f) return false;
        e[i] = *f;
      }
      c = {e[0], e[1], e[2], e[3]};
      return true;
    }
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
      auto hex = [&](std::size_t at, float& out) {
        unsigned value = 0;
        for (std::size_t i = at; i < at + 2; ++i) {
          char ch = s[i];
          value *= 16;
          if (ch >= '0' && ch <= '9') value += ch - '0';
          else if (ch >= 'a' && ch <= 'f') value += ch - 'a' + 10;
          else if (ch >= 'A' && ch <= 'F') value += ch - 'A' + 10;
          else return false;
        }
        out = value / 255.0f;
        return true;
      };
      c.a = 1;
      return hex(1, c.r) && hex(3, c.g) && hex(5, c.b) && (s.size() == 7 || hex(7, c.a));
    }
    return false;
  }

 private:
  // One level of nesting being read. Lists use next, the index of the element to hand out; objects
  // use used, the keys already asked for.
  struct Frame {
    const json* node;
    bool list;
    std::size_t next;
    std::string path;
    std::set<std::string> used = {};
  };

  // Names a field for messages. In a list, take has already moved next on, so the element in hand
  // is next - 1: after the third element of "points" is taken, next is 3 and the path reads
  // "points[2]", and a field x inside it "points[2].x".
  std::string path(const char* name) const {
    const Frame& f = stack_.back();
    if (f.list) return f.path + "[" + std::to_string(f.next == 0 ? 0 : f.next - 1) + "]";
    return f.path.empty() ? std::string(name) : f.path + "." + name;
  }
  // Finds the JSON for the next field, or null if there is none, in which case the caller leaves
  // the default. In a list the name is ignored and elements come in order, so each call uses one
  // up.
  const json* take(const char* name) {
    Frame& f = stack_.back();
    if (f.list) {
      if (f.next >= f.node->size()) return nullptr;
      return &(*f.node)[f.next++];
    }
    if (!name) return nullptr;
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;
    // Marked before the value's type is checked, so a field with a wrong value is reported once
    // and not again as unknown.
    f.used.insert(name);
    return &*it;
  }
  void bad(const char* name, const std::string& expected, const json& got);
  void warnUnused(const Frame& f);

  Builder& builder_;
  std::string where_;
  std::vector<Frame> stack_;
};

// Creates the objects of one scene and remembers them by id and name. References see only objects
// made by this builder, not those already in the world.
class Builder {
 public:
  Builder(World& world, const std::filesystem::path& contentDir, Log& log)
      : world_(world), contentDir_(contentDir), log_(log) {}

  // The depth counts nested files, not nested objects: the first file is 0, so a chain of nine
  // files is accepted and the tenth, at depth 9, is refused. This is what ends a file that
  // includes itself.
  bool buildFile(const std::filesystem::path& file, Object* parent, int depth) {
    if (depth > 8) {
      log_.error("{}: files include each other too deeply (a loop?)", file.string());
      return false;
    }
    auto& doc = docs_.emplace_back();
    if (!readJsonFile(file, doc, log_)) return false;
    return buildDoc(doc, file.string(), parent, depth);
  }

  bool buildText(const std::string& text, const std::string& name) {
    auto& doc = docs_.emplace_back();
    if (!parseJsonText(text, name, doc, log_)) return false;
    return buildDoc(doc, name, nullptr, 0);
  }

  bool buildDoc(const json& doc, const std::string& fileName, Object* parent, int depth) {
    const std::filesystem::path file = fileName;
    // Only the outermost document names the scene; a "name" in an included file is ignored.
    if (depth == 0 && doc.contains("name") && doc["name"].is_string()) sceneName_ = doc["name"].get<std::string>();
    auto objects = doc.find("objects");
    if (objects == doc.end()) return true;
    if (!objects->is_array()) {
      log_.error("{}: \"objects\" must be a list", file.string());
      return false;
    }
    // The &= below still calls buildObject after a failure, so one bad entry does not keep the
    // later ones from being built and reported.
    bool ok = true;
    for (std::size_t i = 0; i < objects->size(); ++i)
      ok &= buildObject((*objects)[i], parent, file.string(), "objects[" + std::to_string(i) + "]", depth);
    return ok;
  }

  // Creates one object, then its components, then its children, recursively. The parent exists
  // before its children because createObject needs it.
  bool buildObject(const json& node, Object* parent, const std::string& file, const std::string& where, int depth) {
    if (!node.is_object()) {
      log_.error("{}: {}: an object entry must be a JSON object", file, where);
      return false;
    }
    // An include entry stands for the objects of another file, placed under the same parent. Its
    // other keys are not read, and the path starts from the content directory, not from the
    // including file.
    if (auto inc = node.find("include"); inc != node.end()) {
      if (!inc->is_string()) {
        log_.error("{}: {}: \"include\" must name a file", file, where);
        return false;
      }
      return buildFile(contentDir_ / inc->get<std::string>(), parent, depth + 1);
    }
    std::string name = "Object";
    bool badName = false;
    if (auto n = node.find("name"); n != node.end()) {
      if (n->is_string()) name = n->get<std::string>();
      else badName = true;
    }
    std::string at = file + ": " + where + " '" + name + "'";
    if (badName) log_.error("{}: \"name\": expected a text, got {}", at, describe(node["name"]));
    Object& o = world_.createObject(name, parent);
    byName_[name].push_back(&o);
    if (auto id = node.find("id"); id != node.end() && id->is_string()) {
      // emplace keeps the first object under a repeated id. The second is still built and can be
      // reached by name.
      if (!byId_.emplace(id->get<std::string>(), &o).second)
        log_.error("{}: the id '{}' is used twice", at, id->get<std::string>());
    }
    // Tag, switch and placement are set before any component is added, through the init calls,
    // which do not trace them as changes.
    for (auto& [key, value] : node.items()) {
      if (key == "name" || key == "id" || key == "components" || key == "children") continue;
      if (key == "tag") {
        if (value.is_string()) o.initTag(value.get<std::string>());
        else log_.error("{}: \"tag\" must be a text", at);
      } else if (key == "active") {
        if (value.is_boolean()) o.initActive(value.get<bool>());
        else log_.error("{}: \"active\" must be true or false", at);
      } else if (key == "position" || key == "rotation" || key == "scale") {
        Vec3 v;
        if (!JsonFieldReader::readVec3(value, v)) {
          log_.error("{}: \"{}\" must be [x, y, z], got {}", at, key, describe(value));
          continue;
        }
        // Starts from the current placement and replaces one part, so position, rotation and scale
        // can come in any order without undoing each other.
        Transform t = o.localTransform();
        if (key == "position") t.position = v;
        else if (key == "rotation") t.rotation = Quat::euler(v);
        else t.scale = v;
        o.initLocal(t);
      } else {
        log_.warning("{}: unknown key \"{}\" (ignored)", at, key);
      }
    }
    if (auto comps = node.find("components"); comps != node.end()) {
      if (!comps->is_array()) {
        log_.error("{}: \"components\" must be a list", at);
      } else {
        for (std::size_t i = 0; i < comps->size(); ++i) addComponent(o, (*comps)[i], at + " components[" + std::to_string(i) + "]");
      }
    }
    // Wrong keys, ids and components are logged but do not count as failure. The result turns
    // false only when a child entry, or a file it includes, cannot be built.
    bool ok = true;
    if (auto kids = node.find("children"); kids != node.end()) {
      if (!kids->is_array()) {
        log_.error("{}: \"children\" must be a list", at);
      } else {
        for (std::size_t i = 0; i < kids->size(); ++i)
          ok &= buildObject((*kids)[i], &o, file, where + " '" + name + "' children[" + std::to_string(i) + "]", depth);
      }
    }
    return ok;
  }

  void addComponent(Object& o, const json& node, const std::string& at) {
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
      log_.error("{}: a component needs a \"type\"", at);
      return;
    }
    std::string typeName = node["type"].get<std::string>();
    const ComponentType* type = world_.registry().find(typeName);
    if (!type) {
      log_.error("{}: unknown component type '{}'", at, typeName);
      return;
    }
    auto made = type->create();
    // The raw pointer is taken before ownership moves to the world; it stays valid because the
    // move hands over the pointer, not the component.
    Component* c = made.get();
    if (auto en = node.find("enabled"); en != node.end() && en->is_boolean()) c->initEnabled(en->get<bool>());
    world_.addComponent(o, std::move(made));
    // Fields wait for applyFields, since a reference in them may name an object that has not been
    // created yet.
    pending_.push_back({c, &node, at + " " + typeName});
  }

  // Must run after the whole tree is built, as the id and name tables are complete only then.
  void applyFields() {
    for (auto& p : pending_) {
      JsonFieldReader reader(*this, *p.node, p.where);
      p.component->fields(reader);
      reader.finish();
    }
  }

  /// The object a reference names: an "id", a unique name, or a path of names from a root.
  Object* resolve(const std::string& ref, std::string& problem) {
    // Ids are matched against the whole reference first, so an id wins over an equal name and may
    // itself contain a slash.
    if (auto it = byId_.find(ref); it != byId_.end()) return it->second;
    auto slash = ref.find('/');
    // For "Panel/Button" this is "Panel", and "Button" is searched below it. Without a slash,
    // substr takes the whole text.
    std::string first = ref.substr(0, slash);
    auto it = byName_.find(first);
    if (it == byName_.end()) {
      problem = "no object named '" + first + "'";
      return nullptr;
    }
    if (slash == std::string::npos) {
      if (it->second.size() > 1) {
        problem = "more than one object is named '" + first + "': give the one you mean an \"id\"";
        return nullptr;
      }
      return it->second.front();
    }
    // A path may start at any object with the first name, at any level. Several can share that
    // name: they are tried in the order they were built, and the first that has the rest of the
    // path wins.
    for (Object* candidate : it->second)
      if (Object* found = candidate->find(ref.substr(slash + 1))) return found;
    problem = "no object at the path '" + ref + "'";
    return nullptr;
  }

  Log& log() { return log_; }
  const std::string& sceneName() const { return sceneName_; }

 private:
  World& world_;
  std::filesystem::path contentDir_;
  Log& log_;
  // A deque, because an include adds a document while the outer ones are still being walked:
  // adding at its end leaves references to earlier elements valid, which a vector would not.
  std::deque<json> docs_;  // every file read, kept alive while fields are applied
  std::unordered_map<std::string, Object*> byId_;
  std::unordered_map<std::string, std::vector<Object*>> byName_;
  std::vector<PendingFields> pending_;
  std::string sceneName_;
};

void JsonFieldReader::bad(const char* name, const std::string& expected, const json& got) {
  builder_.log().error("{}: field '{}': expected {}, got {} (default kept)", where_, path(name), expected,
                       describe(got));
}

void JsonFieldReader::warnUnused(const Frame& f) {
  if (f.list || !f.node->is_object()) return;
  for (auto& [key, value] : f.node->items()) {
    // "type" and "enabled" are read by Builder::addComponent, not as fields, so they are expected
    // on the component itself; in a nested record they are unknown like any other key.
    if (f.path.empty() && (key == "type" || key == "enabled")) continue;
    if (!f.used.count(key))
      builder_.log().warning("{}: unknown field '{}' (ignored)", where_, f.path.empty() ? key : f.path + "." + key);
  }
}

// Stores an instance id, not a pointer. A null clears the reference, a missing key leaves it
// alone, and a target that cannot be found is logged with the id unchanged.
void JsonFieldReader::reference(const char* name, InstanceId& id, ComponentPicker picker) {
  const json* j = take(name);
  if (!j) return;
  if (j->is_null()) {
    id = 0;
    return;
  }
  if (!j->is_string() || j->get<std::string>().empty() || j->get<std::string>()[0] != '@') {
    bad(name, "a reference \"@name\" or null", *j);
    return;
  }
  std::string problem;
  Object* target = builder_.resolve(j->get<std::string>().substr(1), problem);
  if (!target) {
    builder_.log().error("{}: field '{}': {}", where_, path(name), problem);
    return;
  }
  // Without a picker the field refers to the object itself; with one, to the component the picker
  // finds on it.
  if (!picker) {
    id = target->instanceId();
    return;
  }
  Component* c = picker(*target);
  if (!c) {
    builder_.log().error("{}: field '{}': '{}' has no component of the wanted type", where_, path(name),
                         target->name());
    return;
  }
  id = c->instanceId();
}

}  // namespace

namespace {

/// Builds with the builder, the batch closed whatever happens: every read above is checked, and
/// a library exception that slips through is this file's error, never the game's end.
template <class Build>
SceneFileResult buildGuarded(World& world, Builder& builder, const std::string& fileName, Log& log, Build build) {
  world.beginBatch();
  bool ok = false;
  try {
    ok = build();
    // Runs inside the batch and even when build returned false, so the objects that were made
    // still get their fields. After an exception, objects already created stay in the world and
    // the remaining components keep their defaults.
    builder.applyFields();
  } catch (const json::exception& e) {
    log.error("{}: {}", fileName, jsonread::describe(e, {}));
    ok = false;
  }
  world.endBatch();
  return {ok, builder.sceneName()};
}

}  // namespace

SceneFileResult buildSceneFile(World& world, const std::filesystem::path& file, const std::filesystem::path& contentDir,
                               Log& log) {
  Builder builder(world, contentDir, log);
  return buildGuarded(world, builder, file.string(), log, [&] { return builder.buildFile(file, nullptr, 0); });
}

SceneFileResult buildSceneText(World& world, const std::string& text, const std::string& displayName,
                               const std::filesystem::path& contentDir, Log& log) {
  Builder builder(world, contentDir, log);
  return buildGuarded(world, builder, displayName, log, [&] { return builder.buildText(text, displayName); });
}

// Returns an empty name if the text cannot be parsed or has no text under "name". Either way the
// slot is replaced, so it holds this text's document or nothing.
std::string sceneNameOfText(const std::string& text) {
  jsonread::ParseFailure failure;
  auto doc = jsonread::parse(text, failure);
  std::string name;
  if (doc && doc->is_object() && doc->contains("name") && (*doc)["name"].is_string()) name = (*doc)["name"].get<std::string>();
  ParsedText& named = lastNamed();
  named = {};
  // The name has been copied out by now, as the document is moved into the slot here.
  if (doc) named = {text, std::move(doc)};
  return name;
}

// A file that cannot be opened gives an empty name. One that opens but has no usable name, or is
// not valid JSON, gives its file name without the extension: "levels/intro.json" becomes "intro".
// The parsed document is not kept for a later build.
std::string readSceneName(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  try {
    json doc = json::parse(in);
    if (doc.is_object() && doc.contains("name") && doc["name"].is_string()) return doc["name"].get<std::string>();
  } catch (const json::exception&) {
  }
  return file.stem().string();
}

}  // namespace pf
