// Scene files: fields and references set as an editor would, and damaged files reported with the
// file and the entry at fault while the rest of the scene still loads.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "support/test_engine.h"

using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

// The names stand in the order of the enumerators, so Green, value 1, is found at index 1. The
// parameter is unnamed because only its type matters: it picks this overload for Colour.
enum class Colour { Red, Green };
std::span<const std::string_view> enumNames(Colour) {
  // Static storage keeps the array alive after the return; a span over a local array would dangle.
  static constexpr std::array<std::string_view, 2> names{"Red", "Green"};
  return names;
}

struct Item {
  std::string label;
  // The scene that leaves out "weight" for its first item expects this 1 back, so the default is
  // part of the test.
  float weight = 1;
  void fields(pf::FieldVisitor& v) {
    pf::field(v, "label", label);
    pf::field(v, "weight", weight);
  }
};

// One component with a field of each kind the tests write: plain values, a vector, a colour, an
// enum, references to an object and to a component, and lists of structs and of references. A
// field can be set from a scene only under the key given in fields(), and the error cases look for
// these keys in the messages.
class Everything : public pf::Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string text;
  pf::Vec3 where;
  pf::Color tint;
  Colour colour = Colour::Red;
  pf::Ref<pf::Object> target;
  pf::Ref<pf::Camera> camera;
  std::vector<Item> items;
  std::vector<pf::Ref<pf::Object>> others;
  void fields(pf::FieldVisitor& v) override {
    pf::field(v, "flag", flag);
    pf::field(v, "count", count);
    pf::field(v, "speed", speed);
    pf::field(v, "text", text);
    pf::field(v, "where", where);
    pf::field(v, "tint", tint);
    pf::field(v, "colour", colour);
    pf::field(v, "target", target);
    pf::field(v, "camera", camera);
    pf::field(v, "items", items);
    pf::field(v, "others", others);
  }
};

// GoogleTest makes a new fixture for each test and each parameter row, so the directory, the world
// and the log start fresh and nothing built by one test is seen by another.
struct SceneFileTest : ::testing::Test {
  TempDir content;
  TestEngine game{TestEngineOptions{}};
  // Registration has to come before any build, since a scene finds the component by the text
  // "Everything" in its "type" entry.
  void SetUp() override { game.engine().registry().add<Everything>("Everything"); }

  pf::SceneFileResult build(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the next line reads it. The fixed name scene.json is what the tests look for in
    // messages, and what the self-including scene names.
    std::ofstream(content.path() / "scene.json") << text;
    return pf::buildSceneFile(game.engine().world(), content.path() / "scene.json", content.path(), game.engine().log());
  }
  // Gives null when no object is called Thing, so a test must check the pointer before reading
  // fields through it.
  Everything* thing() {
    auto* o = game.engine().world().findByName("Thing");
    return o ? o->getComponent<Everything>() : nullptr;
  }
};

}  // namespace

TEST_F(SceneFileTest, EveryKindOfFieldIsSetAsWritten) {
  auto r = build(R"({"name": "S", "objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [1, 2, 3], "components": [{"type": "Camera", "fieldOfView": 50}]},
    {"name": "Thing", "components": [{"type": "Everything", "flag": true, "count": -4, "speed": 2.5,
      "text": "hi", "where": [1, 2], "tint": "#ff000080", "colour": "Green", "target": "@Cam",
      "camera": "@Cam", "items": [{"label": "a"}, {"label": "b", "weight": 3}], "others": ["@Cam", null]}],
     "children": [{"name": "Kid", "id": "kid"}]}]})");
  // ASSERT stops the test here, as the checks below read objects that exist only after a
  // successful build.
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.sceneName, "S");
  auto* t = thing();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->flag);
  EXPECT_EQ(t->count, -4);
  EXPECT_FLOAT_EQ(t->speed, 2.5f);
  EXPECT_EQ(t->text, "hi");
  // The scene gives only two numbers, [1, 2], and the third coordinate stays 0.
  EXPECT_EQ(t->where, (pf::Vec3{1, 2, 0}));
  EXPECT_FLOAT_EQ(t->tint.r, 1);
  // The last two digits of "#ff000080" are the alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(t->tint.a, 128 / 255.0, 1e-6);
  EXPECT_EQ(t->colour, Colour::Green);
  ASSERT_TRUE(t->target);
  EXPECT_EQ(t->target->name(), "Cam");
  // Both references are written "@Cam". The object reference resolves to the object itself, this
  // one to the Camera component on it, shown by the field of view of 50.
  ASSERT_TRUE(t->camera);
  EXPECT_FLOAT_EQ(t->camera->fieldOfView, 50);
  ASSERT_EQ(t->items.size(), 2u);
  EXPECT_EQ(t->items[1].label, "b");
  EXPECT_FLOAT_EQ(t->items[0].weight, 1) << "an absent field keeps its default";
  // The null in the list keeps its place as an empty reference instead of being dropped, so the
  // size is 2 and the second element tests false.
  ASSERT_EQ(t->others.size(), 2u);
  EXPECT_FALSE(t->others[1]);
  EXPECT_EQ(game.engine().world().findByName("Cam")->position(), (pf::Vec3{1, 2, 3}));
  EXPECT_TRUE(game.logTexts("error").empty());
}

// One damaged component and the text its report must contain; "what" only labels a failing row.
struct BadEntry {
  const char* what;
  const char* component;  // the JSON of Thing's component
  const char* expected;   // part of the error message
};

// SceneFileTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SceneFileBadEntries : public SceneFileTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(SceneFileBadEntries, AreReportedWithFileAndKeyAndTheRestLoads) {
  const BadEntry& c = GetParam();
  // Two objects share the name Other so that "@Other" is ambiguous, while no object is called
  // Ghost. After follows the damaged Thing, so it exists only if loading went on past the fault.
  std::string text = std::string(R"({"objects": [{"name": "Other"}, {"name": "Other"},
     {"name": "Thing", "components": [)") + c.component + R"(]},
     {"name": "After", "components": [{"type": "Everything", "count": 3}]}]})";
  // The result is ignored on purpose: the rows are judged by the log and by what stands in the
  // world.
  build(text);
  auto errors = game.logTexts("error");
  auto warnings = game.logTexts("warning");
  // Errors and warnings are pooled, so a row passes at either level.
  errors.insert(errors.end(), warnings.begin(), warnings.end());
  ASSERT_FALSE(errors.empty()) << c.what;
  bool named = false;
  // The file name and the expected text must stand in the same message; finding them in two
  // different ones does not count.
  for (auto& e : errors)
    if (e.find("scene.json") != std::string::npos && e.find(c.expected) != std::string::npos) named = true;
  EXPECT_TRUE(named) << c.what << ": got " << errors.front();
  auto* after = game.engine().world().findByName("After");
  ASSERT_NE(after, nullptr) << "objects after the bad entry still load";
  // The 3 differs from the default count of 0, so it proves that the fields of After were read and
  // not just that the object was made.
  EXPECT_EQ(after->getComponent<Everything>()->count, 3);
}

// The number rows lie just outside their types: 1e12 is above the 32-bit limit of 2147483647, and
// 1e39 is above the largest float, about 3.4e38. The list row expects the full path,
// items[0].weight, with the index counted from 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileBadEntries,
    ::testing::Values(BadEntry{"unknown type", R"({"type": "Nope"})", "unknown component type 'Nope'"},
                      BadEntry{"wrong value type", R"({"type": "Everything", "count": "many"})", "'count'"},
                      BadEntry{"int out of range", R"({"type": "Everything", "count": 1e12})", "'count'"},
                      BadEntry{"bad enum name", R"({"type": "Everything", "colour": "Blue"})", "one of Red, Green"},
                      BadEntry{"missing reference", R"({"type": "Everything", "target": "@Ghost"})", "'Ghost'"},
                      BadEntry{"ambiguous reference", R"({"type": "Everything", "target": "@Other"})",
                               "more than one object"},
                      BadEntry{"typo in a field name", R"({"type": "Everything", "cuont": 1})", "'cuont'"},
                      BadEntry{"bad list element", R"({"type": "Everything", "items": [{"weight": "x"}]})",
                               "items[0].weight"},
                      BadEntry{"a number beyond a float", R"({"type": "Everything", "speed": 1e39})", "'speed'"},
                      BadEntry{"a position beyond a float", R"({"type": "Everything", "where": [0, -1e39, 0]})",
                               "'where'"}));

TEST_F(SceneFileTest, ANameThatIsNoTextIsAnErrorOfTheObjectNeverAnException) {
  // Declared outside the macro because ASSERT_NO_THROW runs its statement in a block of its own.
  pf::SceneFileResult r;
  ASSERT_NO_THROW(r = build(R"({"objects": [{"name": 12, "components": [{"type": "Everything"}]}, {"name": "After"}]})"));
  bool named = false;
  for (auto& e : game.logTexts("error"))
    named = named || (e.find("scene.json") != std::string::npos && e.find("\"name\": expected a text, got 12") != std::string::npos);
  EXPECT_TRUE(named);
  // The object after the one with the numeric name is still built, as with a damaged component.
  EXPECT_NE(game.engine().world().findByName("After"), nullptr);
}

TEST_F(SceneFileTest, ANumberBeyondADoubleNamesItsPlaceAndBuildsNothing) {
  pf::SceneFileResult r;
  // The largest double is about 1.8e308, so 1e400 cannot be held. Lines and columns count from 1:
  // on the second line the opening bracket is column 33 and the number starts at column 34.
  ASSERT_NO_THROW(r = build("{\"objects\": [\n  {\"name\": \"Thing\", \"position\": [1e400, 0, 0]}\n]}"));
  EXPECT_FALSE(r.ok);
  ASSERT_FALSE(game.logTexts("error").empty());
  const std::string e = game.logTexts("error")[0];
  EXPECT_NE(e.find("scene.json: line 2, column 34: the number 1e400"), std::string::npos) << e;
  // Thing comes before the bad number in the text, yet it is not in the world: this fault refuses
  // the whole file, unlike a damaged entry.
  EXPECT_TRUE(game.engine().world().objects().empty());
}

TEST_F(SceneFileTest, SyntaxErrorNamesTheLineAndBuildsNothing) {
  // The doubled comma is on the second line of the text, which is the line the message must give.
  auto r = build("{\"objects\": [\n  {\"name\": \"Thing\",,}\n]}");
  EXPECT_FALSE(r.ok);
  ASSERT_FALSE(game.logTexts("error").empty());
  EXPECT_NE(game.logTexts("error")[0].find("line 2"), std::string::npos) << game.logTexts("error")[0];
  EXPECT_TRUE(game.engine().world().objects().empty());
}

// A scene text is usually named just before it is built: what is built is the text given,
// whichever text was named before it.
TEST_F(SceneFileTest, ASceneTextBuildsWhatItSaysWhicheverTextWasNamedBefore) {
  const std::string first = R"({"name": "First", "objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}]}]})";
  const std::string second = R"({"name": "Second", "objects": [{"name": "D"}]})";
  // The doubled comma makes this text unparsable, so it has no name to give and builds no objects.
  const std::string broken = R"({"name": "Broken", "objects": [{"name": "E"},,]})";
  struct Case {
    const char* named;
    const std::string* text;
    std::vector<std::string> objects;
    bool ok;
  };
  // The rows run in order against one world, and what was named or built in one row is the history
  // of the next. The second row builds the first text again with no naming of its own; the last
  // names another text and builds a good one right after a broken one.
  const Case cases[] = {
      {"the same", &first, {"A", "B", "C"}, true}, {"none", &first, {"A", "B", "C"}, true},
      {"another", &second, {"D"}, true},           {"the same", &second, {"D"}, true},
      {"the same", &broken, {}, false},            {"another", &first, {"A", "B", "C"}, true},
  };
  pf::World& world = game.engine().world();
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.named) + " named before " + std::to_string(&k - cases));
    // Objects of earlier rows stay in the world, so the new ones are those from this index on. The
    // first two rows add three each, and the third row therefore starts at 6.
    const std::size_t objectsBefore = world.objects().size();
    // The pointers are compared, not the texts; the broken text falls through to the empty name.
    const std::string expectName = k.text == &first ? "First" : k.text == &second ? "Second" : "";
    if (std::string(k.named) == "the same") {
      EXPECT_EQ(pf::sceneNameOfText(*k.text), expectName);
    } else if (std::string(k.named) == "another") {
      // Names the other text just before the build, so that a result left over from it would show
      // up as wrong objects.
      EXPECT_NE(pf::sceneNameOfText(k.text == &first ? second : first), expectName);
    }
    // The log also keeps its messages from row to row, so a failure is seen by growth: the last
    // row must add none although the broken row before it did.
    const std::size_t errorsBefore = game.logTexts("error").size();
    const pf::SceneFileResult r = pf::buildSceneText(world, *k.text, "scene.json", content.path(), game.engine().log());
    EXPECT_EQ(r.ok, k.ok);
    EXPECT_EQ(game.logTexts("error").size() > errorsBefore, !k.ok) << "a text that does not parse says so";
    std::vector<std::string> names;
    const std::vector<pf::Object*> all = world.objects();
    for (std::size_t i = objectsBefore; i < all.size(); ++i) names.push_back(all[i]->name());
    EXPECT_EQ(names, k.objects);
  }
  // Built twice after one naming, the second build is the same.
  EXPECT_EQ(pf::sceneNameOfText(second), "Second");
  const std::size_t objectsBefore = world.objects().size();
  EXPECT_TRUE(pf::buildSceneText(world, second, "scene.json", content.path(), game.engine().log()).ok);
  EXPECT_TRUE(pf::buildSceneText(world, second, "scene.json", content.path(), game.engine().log()).ok);
  // Each build adds its own D, so two builds of the same text add two objects.
  EXPECT_EQ(world.objects().size(), objectsBefore + 2);
}

TEST_F(SceneFileTest, IncludedFilesBuildInPlace) {
  // The part must be on disk before the scene that names it is built, in the content directory
  // passed to the build.
  std::ofstream(content.path() / "part.json") << R"({"objects": [{"name": "FromPart"}]})";
  ASSERT_TRUE(build(R"({"objects": [{"name": "Root", "children": [{"include": "part.json"}]}]})").ok);
  auto* part = game.engine().world().findByName("FromPart");
  ASSERT_NE(part, nullptr);
  // The object takes the place of the include entry, so its parent is the object whose children
  // list held that entry.
  EXPECT_EQ(part->parent()->name(), "Root");
}

TEST_F(SceneFileTest, AFileThatIncludesItselfIsStopped) {
  // build() writes this text as scene.json, the name it includes. Following it without a check
  // would never end.
  EXPECT_FALSE(build(R"({"objects": [{"include": "scene.json"}]})").ok);
  EXPECT_FALSE(game.logTexts("error").empty());
}
