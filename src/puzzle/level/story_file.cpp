/*
 * Checks a story scene against what the ending of the level's mode will use, and returns its parts
 * as a Story. parseStory deals with the text and its outer shape, where a fault refuses the story;
 * readStory then lists problems and carries on. It indexes the objects in a Stage first, because
 * the later checks resolve their references there, and runs a Checker over the components, the two
 * field sets and the mode's own needs. The field sets yield the names of the fields really set,
 * and the mode checks work from those. Checked sections are kept as JSON text, not converted.
 */
#include "puzzle/level/story_file.h"

#include <algorithm>
#include <fmt/format.h>
#include "platform/data/json_read.h"
#include <set>

#include "platform/text/text_position.h"
#include "puzzle/level/level_file.h"
#include "puzzle/level/story_stage.h"

namespace level {
namespace {

using json = pf::Json;

/// What a field of the controller or the camera mover holds, and which components the object it
/// names must carry for the ending to use it.
enum class Kind { Flag, Ref, RefList };
// One permitted field. The needs list matters for Ref and RefList only: the object must carry
// every type in it, and an empty list accepts any object.
struct FieldRule {
  const char* name;
  Kind kind;
  std::vector<const char*> needs;  // component types on the object named
};

// Names are matched exactly, case included, and some differ in case alone: "animal" is a flag and
// "Animal" a reference, "Birds" is a flag and "birds" a list.
const std::vector<FieldRule>& controllerFields() {
  static const std::vector<FieldRule> rules = {
      {"animal", Kind::Flag, {}},
      {"Animal", Kind::Ref, {"Animator"}},
      {"AnimalMovePos", Kind::Ref, {}},
      {"thief", Kind::Ref, {"Animator"}},
      {"player", Kind::Ref, {"Animator", "SplineFollower"}},
      {"playerspline", Kind::Ref, {"SplinePath"}},
      {"Birds", Kind::Flag, {}},
      {"cats", Kind::Flag, {}},
      {"Dogs", Kind::Flag, {}},
      {"Rabbit", Kind::Flag, {}},
      {"Fox", Kind::Flag, {}},
      {"Zebra", Kind::Flag, {}},
      {"Dear", Kind::Flag, {}},
      {"Flamingo", Kind::Flag, {}},
      {"birds", Kind::RefList, {"Animator"}},
      {"birdsanim", Kind::RefList, {"TweenAnimation"}},
      {"birds2", Kind::RefList, {"Animator"}},
      {"birdsanim2", Kind::RefList, {"TweenAnimation"}},
      {"cagedoor", Kind::Ref, {}},
      {"keycollect", Kind::Flag, {}},
      {"policeMan", Kind::Ref, {"Animator", "TweenAnimation"}},
      {"sleepeffect", Kind::Ref, {}},
      {"Fail", Kind::Flag, {}},
  };
  return rules;
}

const std::vector<FieldRule>& cameraFields() {
  static const std::vector<FieldRule> rules = {
      {"FailCam", Kind::Ref, {}},
      {"Animalanim", Kind::Ref, {"TweenAnimation"}},
      {"wedcam", Kind::Ref, {}},
  };
  return rules;
}

/// Fields the level sets itself: a story must not set them.
const std::set<std::string>& levelOwnedFields() {
  static const std::set<std::string> owned = {"gamemodes", "gamestate", "totalcount", "donecount", "dupcolider",
                                              "fillPartical", "originalpos", "changePos"};
  return owned;
}

/// What each mode's ending reaches through the controller, so that it can run to the win.
std::vector<std::string> requiredControllerFields(const std::string& mode) {
  // Each name here must also have a rule in controllerFields: fieldSet returns only names with a
  // rule, so a story could never satisfy any other. A mode not listed requires no controller
  // field.
  if (mode == "Tiger") return {"cagedoor", "Animal", "thief", "player", "playerspline"};
  if (mode == "BirdsCats" || mode == "Dogs") return {"cagedoor", "policeMan", "sleepeffect"};
  if (mode == "Elephant" || mode == "Pig" || mode == "KingKong1") return {"cagedoor", "Animal", "policeMan", "sleepeffect"};
  // The short lists of Wednesday and Kingkong are completed by fight and ape, which check the
  // characters wired through a stage component. "Kingkong" and "KingKong1" are separate modes.
  if (mode == "Wednesday") return {"cagedoor", "playerspline"};
  if (mode == "Kingkong") return {"cagedoor", "Animal"};
  return {};
}


// Holds references only, so it must not outlive what readStory passes in. The methods add to the
// shared problem list and carry on where they can, so that one run shows many mistakes.
struct Checker {
  const std::string& file;
  std::vector<Problem>& problems;
  const Stage& stage;
  const LevelNames& levelHas;

  void problem(const std::string& where, const std::string& what) { problems.push_back({file + ": " + where, what}); }

  /// A reference by a name that the level scene uses too cannot tell the two apart.
  bool ambiguous(const std::string& ref, const std::string& where) {
    // Only the first name of a path can clash, as the search starts there: "Hand/Palm" is tested
    // as "Hand". A reference that is an id of the stage is exempt, and with no levelHas nothing is
    // tested.
    const std::string first = ref.substr(0, ref.find('/'));
    if (!levelHas || stage.hasId(ref) || !levelHas(first)) return false;
    problem(where, fmt::format("the level has an object named '{}' too: give the stage's one an \"id\" and refer to that",
                               first));
    return true;
  }

  /// The object a reference value names, or -1 (the problem reported under `where`).
  int reference(const json& value, const std::string& where, const std::vector<const char*>& needs) {
    // The shortest reference is "@" and one character; a lone "@" would leave an empty name to
    // look up.
    if (!value.is_string() || value.get<std::string>().size() < 2 || value.get<std::string>()[0] != '@') {
      problem(where, "must be a reference \"@name\" to an object of the stage");
      return -1;
    }
    const std::string ref = value.get<std::string>().substr(1);
    std::string why;
    int target = stage.resolve(ref, why);
    if (target < 0) {
      problem(where, why);
      return -1;
    }
    if (ambiguous(ref, where)) return -1;
    // A missing component is reported, but the target is still returned, so the field counts as
    // set. An unresolved or ambiguous reference returns -1 and does not count.
    for (const char* type : needs)
      if (!stage.component(target, type))
        problem(where, fmt::format("'{}' has no {} component", stage.entry(target).name, type));
    return target;
  }

  /// Checks a field set against its rules; returns the names set.
  std::set<std::string> fieldSet(const json& fields, const std::string& key, const std::vector<FieldRule>& rules,
                                 const char* owner) {
    std::set<std::string> set;
    if (!fields.is_object()) {
      problem(key, "must be an object of field values");
      return set;
    }
    for (auto& item : fields.items()) {
      const std::string name = item.key();
      const json& value = item.value();
      const std::string where = key + "." + name;
      // Tested before the rules, which do not hold these names: the writer is told that the level
      // sets the field, not that no such field exists.
      if (levelOwnedFields().count(name)) {
        problem(where, "is set by the level itself, not by its story");
        continue;
      }
      auto rule = std::find_if(rules.begin(), rules.end(), [&, &n = name](const FieldRule& r) { return n == r.name; });
      if (rule == rules.end()) {
        problem(where, fmt::format("{} has no story field of that name", owner));
        continue;
      }
      switch (rule->kind) {
        case Kind::Flag:
          // A flag given as false is valid but stays out of the set, the same as a flag left out.
          if (!value.is_boolean()) problem(where, "must be true or false");
          else if (value.get<bool>()) set.insert(name);
          break;
        case Kind::Ref:
          // Null is allowed and means that nothing is named. The field stays out of the set, so a
          // mode that requires it still reports it.
          if (value.is_null()) break;
          if (reference(value, where, rule->needs) >= 0) set.insert(name);
          break;
        case Kind::RefList:
          if (!value.is_array()) {
            problem(where, "must be a list of references");
            break;
          }
          // Each bad element is reported under its own index, such as "GameManager.birds[1]". The
          // field counts as set as soon as the list has an element, even a bad one.
          for (std::size_t i = 0; i < value.size(); ++i) reference(value[i], fmt::format("{}[{}]", where, i), rule->needs);
          if (!value.empty()) set.insert(name);
          break;
      }
    }
    return set;
  }

  /// The component of `type` on the stage that an ending of this mode works through; reports
  /// the problem when there is none or more than one.
  const json* soleComponent(const char* type, const char* mode) {
    auto all = stage.components(type);
    if (all.size() == 1) return all.front().second;
    problem("objects", all.empty() ? fmt::format("the {} ending needs an object with a {} component", mode, type)
                                   : fmt::format("more than one object has a {} component", type));
    return nullptr;
  }

  /// A reference field of a stage component that the ending needs.
  void componentRef(const json& comp, const std::string& at, const char* field, const std::vector<const char*>& needs) {
    // Stricter than a Ref in fieldSet: here a null is a problem just like an absent field, because
    // the ending depends on it.
    auto f = comp.find(field);
    if (f == comp.end() || f->is_null()) {
      problem(at + "." + field, "must name an object of the stage");
      return;
    }
    reference(*f, at + "." + field, needs);
  }

  /// Every reference in the stage's own components must name one object: of the stage, or of
  /// the level when the stage has none of that name.
  void stageReferences(const json& node, const std::string& where) {
    // Any string in a component that starts with "@" and has more after it is taken for a
    // reference, at any depth. The place grows on the way down, as in "objects
    // 'Animal'.components[0].thief".
    if (node.is_string()) {
      const std::string text = node.get<std::string>();
      if (text.size() < 2 || text[0] != '@') return;
      const std::string ref = text.substr(1);
      std::string why;
      // A name found on the stage must not also be the level's; one not found is accepted if the
      // level has the first name of the path. Without levelHas neither can be judged, and nothing
      // is reported.
      if (stage.resolve(ref, why) >= 0) ambiguous(ref, where);
      else if (levelHas && !levelHas(ref.substr(0, ref.find('/')))) problem(where, why + " (nor in the level)");
      return;
    }
    if (node.is_array())
      for (std::size_t i = 0; i < node.size(); ++i) stageReferences(node[i], fmt::format("{}[{}]", where, i));
    if (node.is_object())
      for (auto& [key, value] : node.items()) stageReferences(value, where + "." + key);
  }

  void fight() {
    const json* fight = soleComponent("Wednesday", "Wednesday");
    if (!fight) return;
    const std::string at = "Wednesday";
    componentRef(*fight, at, "Hand", {"Animator"});
    componentRef(*fight, at, "Player", {"Animator", "SplineFollower"});
    componentRef(*fight, at, "thief", {"Animator", "ClipAnimation"});
    componentRef(*fight, at, "ThiefFinalPos", {});
    std::string why;
    if (auto hand = fight->find("Hand"); hand != fight->end() && hand->is_string()) {
      int h = stage.resolve(hand->get<std::string>().substr(1), why);
      // An object at the root has parent -1, so a Hand listed directly in "objects" is reported.
      // The text in why is dropped, since componentRef has already reported a failed lookup.
      if (h >= 0 && stage.entry(h).parent < 0) problem(at + ".Hand", "the hero's model must be a child of the hero");
    }
  }

  void ape(const json& controller) {
    // Fetched besides soleComponent, which returns the JSON but not the entry index needed below
    // for the Animator. Once soleComponent has returned a component, this list has exactly one
    // element, so front() is valid.
    auto apes = stage.components("KingKong");
    const json* ape = soleComponent("KingKong", "Kingkong");
    if (!ape) return;
    const std::string at = "KingKong";
    componentRef(*ape, at, "girl", {});
    componentRef(*ape, at, "dupgirl", {});
    componentRef(*ape, at, "hand", {});
    auto chains = ape->find("chains");
    auto rigid = ape->find("chainsRigid");
    // A list that is absent or of another type counts as empty. No chains with three bodies gives
    // n = 0 and m = 3, and so two problems: no chains to break, and "lists 3 bodies for 0 chains".
    std::size_t n = chains != ape->end() && chains->is_array() ? chains->size() : 0;
    std::size_t m = rigid != ape->end() && rigid->is_array() ? rigid->size() : 0;
    if (n == 0) problem(at + ".chains", "the ape needs chains to break");
    if (n != m) problem(at + ".chainsRigid", fmt::format("lists {} bodies for {} chains", m, n));
    for (std::size_t i = 0; i < n; ++i) reference((*chains)[i], fmt::format("{}.chains[{}]", at, i), {});
    for (std::size_t i = 0; i < m; ++i) reference((*rigid)[i], fmt::format("{}.chainsRigid[{}]", at, i), {"Rigidbody"});
    // The grab, and with it the win, comes from the ape's own animation.
    const int apeObject = apes.front().first;
    // One matching event in any state is enough. An ape without an Animator, or one without
    // states, leaves this false and gets the same report.
    bool grabs = false;
    if (const json* animator = stage.component(apeObject, "Animator"); animator && animator->contains("states"))
      for (const json& s : (*animator)["states"])
        if (s.is_object() && s.contains("events") && s["events"].is_array())
          for (const json& e : s["events"])
            if (e.is_object() && e.contains("method") && e["method"] == "girlposchange") grabs = true;
    if (!grabs)
      problem(at, fmt::format("the ape '{}' needs an Animator state with an event calling girlposchange",
                              stage.entry(apeObject).name));
    if (auto door = controller.find("cagedoor"); door != controller.end() && door->is_string()) {
      std::string why;
      int d = stage.resolve(door->get<std::string>().substr(1), why);
      // Asked for here and not in controllerFields, because that table serves every mode and the
      // other modes accept a cage door without a Rigidbody.
      if (d >= 0 && !stage.component(d, "Rigidbody")) problem("GameManager.cagedoor", "the ape's cage door falls: it needs a Rigidbody");
    }
  }
};

/// Three finite numbers within the stage's reach (world units or degrees).
bool readVec3(const json& j, pf::Vec3& out) {
  constexpr float kReach = 1.0e5f;
  if (!j.is_array() || j.size() != 3) return false;
  std::string why;
  float v[3];
  for (std::size_t i = 0; i < 3; ++i) {
    auto f = pf::jsonread::finiteFloat(j[i], why, kReach);
    if (!f) return false;
    v[i] = *f;
  }
  // Written only after all three numbers have passed, so a failed read leaves the caller's default
  // untouched.
  out = {v[0], v[1], v[2]};
  return true;
}

}  // namespace

namespace {

// Goes through every section even after a fault and returns a Story in any case, with defaults
// where a section could not be read. The problem list, not the return value, tells whether the
// story is sound.
std::optional<Story> readStory(const json& doc, const std::string& file, const std::string& mode,
                               std::vector<Problem>& problems, const LevelNames& levelHas) {
  auto problem = [&](const std::string& where, const std::string& what) { problems.push_back({file + ": " + where, what}); };
  static const std::set<std::string> known{"name", "view", "board", "objects", "GameManager", "Cameramove"};
  for (auto& [k, v] : doc.items())
    if (!known.count(k)) problem(k, "unknown key");

  Story story;
  story.file = file;
  auto view = doc.find("view");
  // The document is const, and its subscript operator must not be given a missing key, so contains
  // is asked first here and in the reads below.
  if (view == doc.end() || !view->is_object() || !view->contains("position") ||
      !readVec3((*view)["position"], story.viewPosition)) {
    problem("view", "the story view needs \"position\": [x, y, z] (and may give \"rotation\": [x, y, z] degrees)");
  } else {
    for (auto& [k, v] : view->items())
      if (k != "position" && k != "rotation") problem("view." + k, "unknown key");
    if (view->contains("rotation") && !readVec3((*view)["rotation"], story.viewRotation))
      problem("view.rotation", "must be [x, y, z] degrees");
  }
  if (auto board = doc.find("board"); board == doc.end() || !readVec3(*board, story.board))
    problem("board", "must say where the board stands aside, [x, y, z] from its ordinary place");

  Stage stage;
  auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array() || objects->empty()) {
    problem("objects", "a story scene lists the objects of its stage");
  } else {
    for (std::size_t i = 0; i < objects->size(); ++i) {
      const json& o = (*objects)[i];
      // An element reported here never enters the stage, so references to it are reported as well.
      if (!o.is_object()) problem(fmt::format("objects[{}]", i), "must be an object");
      else if (o.contains("include")) problem(fmt::format("objects[{}]", i), "a stage lists its objects itself (no includes)");
      else stage.add(o, -1);
    }
    story.objects = objects->dump();
  }

  // The stage is complete from here on. Its entries point into doc, which the caller keeps alive
  // during this call.
  Checker check{file, problems, stage, levelHas};
  // The stage lists children as entries of their own, so components of nested objects are checked
  // too.
  for (int i = 0; i < stage.size(); ++i)
    if (const json* comps = stage.entry(i).node->contains("components") ? &(*stage.entry(i).node)["components"] : nullptr)
      check.stageReferences(*comps, fmt::format("objects '{}'.components", stage.entry(i).name));
  // A named object because gm and cam are references that may bind to it. An absent section is
  // thus checked as one without fields, and can still be reported for what the mode needs.
  const json noFields = json::object();
  auto gmNode = doc.find("GameManager");
  const json& gm = gmNode == doc.end() ? noFields : *gmNode;
  const std::set<std::string> set = check.fieldSet(gm, "GameManager", controllerFields(), "GameManager");
  // A section that is no object was reported by fieldSet; the Story then keeps its "{}".
  if (gm.is_object()) story.gameManager = gm.dump();
  auto camNode = doc.find("Cameramove");
  const json& cam = camNode == doc.end() ? noFields : *camNode;
  const std::set<std::string> camSet = check.fieldSet(cam, "Cameramove", cameraFields(), "Cameramove");
  if (cam.is_object()) story.cameramove = cam.dump();

  // A field that was given but did not resolve is not in set, so it is reported twice: for its own
  // fault and as needed by the ending. In Tiger, "cagedoor": null gives only the second report.
  for (const std::string& field : requiredControllerFields(mode))
    if (!set.count(field)) problem("GameManager." + field, fmt::format("the {} ending needs it", mode));
  if (mode == "BirdsCats" || mode == "Dogs") {
    if (!set.count("birds") && !set.count("birds2"))
      problem("GameManager.birds", "the escape needs animals in \"birds\" or \"birds2\"");
    static const char* const kinds[] = {"Birds", "cats", "Dogs", "Rabbit", "Fox", "Zebra", "Dear", "Flamingo"};
    // The list and the flag are separate needs: "birds" with one animal passes the check above,
    // but "Birds" or another kind must also be true to pass this one.
    if (std::none_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return set.count(k) > 0; }))
      problem("GameManager", "the escape needs at least one animal kind set (Birds, cats, Dogs, ...): without it nobody flies");
  }
  if (mode == "Wednesday") {
    if (!camSet.count("wedcam")) problem("Cameramove.wedcam", "the Wednesday level opens with a move to it");
    check.fight();
  }
  if (mode == "Kingkong" && gm.is_object()) check.ape(gm);
  return story;
}

}  // namespace

std::optional<Story> parseStory(const std::string& text, const std::string& file, const std::string& mode,
                                std::vector<Problem>& problems, const LevelNames& levelHas) {
  // Marks the problem as refusing, which readStory's own problems are not. Each use is followed by
  // returning nothing, so the caller finds the reason in the list.
  auto refuse = [&](const std::string& where, const std::string& what) {
    problems.push_back({file + ": " + where, what, true});
  };
  pf::jsonread::ParseFailure failure;
  auto doc = pf::jsonread::parse(text, failure);
  if (!doc) {
    refuse(failure.where, failure.what);
    return std::nullopt;
  }
  if (!doc->is_object()) {
    refuse("top", "a story scene holds one JSON object, got " + pf::jsonread::shown(*doc));
    return std::nullopt;
  }
  try {
    // If this throws, the problems listed up to then stay in the list, ahead of the refusing one.
    return readStory(*doc, file, mode, problems, levelHas);
  } catch (const json::exception& e) {
    // Every read is checked; this is the net under a check forgotten.
    refuse("top", pf::jsonread::describe(e, text));
    return std::nullopt;
  }
}

}  // namespace level
