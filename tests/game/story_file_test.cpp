// Story scenes of story levels: what a stage author writes, the mistakes that would leave an
// ending without what it needs (named with the file and the key), and reading a level together
// with its story scene from a content folder.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "puzzle/level/level_source.h"
#include "support/test_game.h"

namespace {

using json = nlohmann::json;

/// A good stage for the Elephant ending: the animal, its cage door and the police man.
json elephantStage() {
  // The mistake cases edit this stage by position: objects[0] is the Animal, and objects[2] is the
  // police man with its TweenAnimation at components[1]. Reordering the entries would make those
  // cases break something else. A value beginning with @ refers to an object, and a slash steps
  // down to a child, as in @Cage/cagedoor.
  return json::parse(R"({
    "view": {"position": [0, -1.5, -7], "rotation": [9, 0, 0]},
    "board": [16, 0, 0],
    "objects": [
      {"name": "Animal", "components": [{"type": "Animator"}, {"type": "TweenAnimation"}]},
      {"name": "Cage", "children": [{"name": "cagedoor"}]},
      {"name": "policeMan", "components": [{"type": "Animator"}, {"type": "TweenAnimation"}]},
      {"name": "sleepeffect"}],
    "GameManager": {"Animal": "@Animal", "cagedoor": "@Cage/cagedoor", "policeMan": "@policeMan",
                    "sleepeffect": "@sleepeffect"}})");
}

std::vector<level::Problem> problemsOf(const std::string& text, const std::string& mode) {
  std::vector<level::Problem> problems;
  level::parseStory(text, "story.json", mode, problems);
  return problems;
}

// One broken stage and what must be reported for it. Both expected texts are matched as fragments,
// so a case can give just the telling part of a longer message.
struct StoryMistake {
  const char* what;
  const char* mode;
  std::string text;
  const char* where;    // expected in Problem::where
  const char* message;  // expected in Problem::what
};

/// The elephant stage with one change made to it.
template <class Change>
std::string elephantWith(Change change) {
  // Each call parses a fresh stage, so a change made for one case cannot leak into the next.
  json stage = elephantStage();
  change(stage);
  return stage.dump();
}

/// A Kingkong stage: the ape with its chains, girl and hand, and a door that falls.
json apeStage() {
  // Positions matter here too: the KingKong component is objects[0].components[2], the Grab state
  // with the girlposchange event is states[1] of components[0], and the falling door is
  // objects[5].
  return json::parse(R"({
    "view": {"position": [0, -1, -8]}, "board": [16, 0, 0],
    "objects": [
      {"name": "Ape", "components": [
        {"type": "Animator", "states": [{"trigger": "Roar", "next": "Grab"},
                                        {"trigger": "Grab", "events": [{"time": 0.5, "method": "girlposchange"}]}]},
        {"type": "TweenAnimation"},
        {"type": "KingKong", "chains": ["@Chain1", "@Chain2"], "chainsRigid": ["@Chain1", "@Chain2"],
         "girl": "@girl", "dupgirl": "@dupgirl", "hand": "@Ape/hand"}],
       "children": [{"name": "hand"}]},
      {"name": "Chain1", "components": [{"type": "Rigidbody"}]},
      {"name": "Chain2", "components": [{"type": "Rigidbody"}]},
      {"name": "girl"}, {"name": "dupgirl"},
      {"name": "cagedoor", "components": [{"type": "Rigidbody", "isKinematic": true}]}],
    "GameManager": {"Animal": "@Ape", "cagedoor": "@cagedoor"}})");
}

class StoryMistakes : public ::testing::TestWithParam<StoryMistake> {};

}  // namespace

TEST(StoryFile, AGoodStageHasNoProblemsAndKeepsItsViewBoardObjectsAndFields) {
  std::vector<level::Problem> problems;
  auto story = level::parseStory(elephantStage().dump(), "story.json", "Elephant", problems);
  ASSERT_TRUE(story);
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front().where << ": " << problems.front().what;
  EXPECT_FLOAT_EQ(story->viewPosition.z, -7);
  EXPECT_FLOAT_EQ(story->viewRotation.x, 9);
  EXPECT_FLOAT_EQ(story->board.x, 16);
  EXPECT_EQ(json::parse(story->objects).size(), 4u);
  EXPECT_EQ(json::parse(story->gameManager)["cagedoor"], "@Cage/cagedoor");
  // The stage has no Cameramove key, and that reads as an empty object rather than as a problem.
  EXPECT_EQ(json::parse(story->cameramove), json::object());

  // A failed expectation does not stop the test, so problems left from the Elephant stage would
  // otherwise be blamed on the Kingkong one.
  problems.clear();
  level::parseStory(apeStage().dump(), "story.json", "Kingkong", problems);
  EXPECT_TRUE(problems.empty()) << problems.front().where << ": " << problems.front().what;
}

TEST_P(StoryMistakes, AreNamedWithFileAndKey) {
  const StoryMistake& m = GetParam();
  auto problems = problemsOf(m.text, m.mode);
  ASSERT_FALSE(problems.empty()) << m.what;
  // One mistake may cause several problems, so it is enough that one of them matches. Location and
  // message must match in the same problem, and the file name must open the location.
  bool found = false;
  for (auto& p : problems)
    if (p.where.find("story.json: ") == 0 && p.where.find(m.where) != std::string::npos &&
        p.what.find(m.message) != std::string::npos)
      found = true;
  EXPECT_TRUE(found) << m.what << ": first problem was " << problems[0].where << ": " << problems[0].what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoryMistakes,
    ::testing::Values(
        StoryMistake{"a reference to an object the stage lacks", "Elephant",
                     elephantWith([](json& s) { s["GameManager"]["Animal"] = "@Elefant"; }), "GameManager.Animal",
                     "no object named 'Elefant'"},
        StoryMistake{"a path that leads nowhere", "Elephant",
                     elephantWith([](json& s) { s["GameManager"]["cagedoor"] = "@Cage/door"; }),
                     "GameManager.cagedoor", "no object at the path 'Cage/door'"},
        StoryMistake{"what the ending needs is not set", "Elephant",
                     elephantWith([](json& s) { s["GameManager"].erase("policeMan"); }), "GameManager.policeMan",
                     "the Elephant ending needs it"},
        StoryMistake{"the police man cannot run", "Elephant",
                     elephantWith([](json& s) { s["objects"][2]["components"].erase(1); }), "GameManager.policeMan",
                     "'policeMan' has no TweenAnimation component"},
        StoryMistake{"a typo in a field", "Elephant",
                     elephantWith([](json& s) { s["GameManager"]["Animals"] = "@Animal"; }), "GameManager.Animals",
                     "has no story field of that name"},
        StoryMistake{"a field the level sets itself", "Elephant",
                     elephantWith([](json& s) { s["GameManager"]["totalcount"] = 3; }), "GameManager.totalcount",
                     "set by the level itself"},
        StoryMistake{"the board view comes from the level", "Elephant",
                     elephantWith([](json& s) { s["Cameramove"] = {{"changePos", "@Animal"}}; }),
                     "Cameramove.changePos", "set by the level itself"},
        StoryMistake{"no story view", "Elephant", elephantWith([](json& s) { s.erase("view"); }), "view",
                     "needs \"position\""},
        StoryMistake{"no place for the board", "Elephant", elephantWith([](json& s) { s["board"] = "left"; }), "board",
                     "[x, y, z]"},
        StoryMistake{"an included stage", "Elephant",
                     elephantWith([](json& s) { s["objects"].push_back({{"include", "prefabs/zoo.json"}}); }),
                     "objects[4]", "no includes"},
        StoryMistake{"a typo in a key", "Elephant", elephantWith([](json& s) { s["GameManagr"] = json::object(); }),
                     "GameManagr", "unknown key"},
        StoryMistake{"an escape with nobody to escape", "BirdsCats",
                     elephantWith([](json& s) { s["GameManager"]["Birds"] = true; }), "GameManager.birds",
                     "needs animals"},
        StoryMistake{"an escape with no animal kind", "Dogs",
                     elephantWith([](json& s) { s["GameManager"]["birds"] = {"@Animal"}; }), "GameManager",
                     "at least one animal kind"},
        StoryMistake{"a fight without its fighters", "Wednesday", elephantWith([](json&) {}), "objects",
                     "needs an object with a Wednesday component"},
        StoryMistake{"a fight that does not open on its view", "Wednesday", elephantWith([](json&) {}),
                     "Cameramove.wedcam", "opens with a move to it"},
        StoryMistake{"chains without their bodies", "Kingkong",
                     [] {
                       json s = apeStage();
                       // The chains field still lists two objects while chainsRigid now lists one,
                       // which gives the 1 and the 2 in the message.
                       s["objects"][0]["components"][2]["chainsRigid"] = {"@Chain1"};
                       return s.dump();
                     }(),
                     "KingKong.chainsRigid", "lists 1 bodies for 2 chains"},
        StoryMistake{"an ape that never grabs the girl", "Kingkong",
                     [] {
                       json s = apeStage();
                       // The Grab state itself stays and loses just its events, so nothing in the
                       // animator calls girlposchange any more.
                       s["objects"][0]["components"][0]["states"][1].erase("events");
                       return s.dump();
                     }(),
                     "KingKong", "event calling girlposchange"},
        StoryMistake{"an ape's door that cannot fall", "Kingkong",
                     [] {
                       json s = apeStage();
                       // The door object and the reference to it remain, so what is reported is
                       // the missing Rigidbody and not a missing object.
                       s["objects"][5].erase("components");
                       return s.dump();
                     }(),
                     "GameManager.cagedoor", "needs a Rigidbody"},
        StoryMistake{"broken JSON", "Elephant", "{\"view\": {\n  \"position\": [0, 0,, 0]}}", "line 2",
                     "not valid JSON"}));

TEST(StoryLevelFiles, ALevelIsReadWithItsStorySceneAndAMissingOneIsNamed) {
  testing_support::TempDir content;
  // Opening a file for writing does not create its folder, so both folders must exist first.
  std::filesystem::create_directories(content.path() / "levels");
  std::filesystem::create_directories(content.path() / "stories");
  // The part both levels share, without the outer braces. Each file puts its own mode and story in
  // front, so the two differ just in the story they name.
  const std::string board = R"("holes": [[-1, 0], [1, 0], [0, 2]], "pieces": [{"plank": [1, 2]}], "bolts": [1, 2],
                                "solution": ["Bolt1", "Hole3", "Bolt2", "Hole1"])";
  // Each stream is a temporary that closes at the end of its statement, so the content is written
  // out before loadLevel reads it.
  std::ofstream(content.path() / "levels/good.json") << R"({"mode": "Elephant", "story": "stories/zoo.json", )" << board << "}";
  std::ofstream(content.path() / "levels/lost.json") << R"({"mode": "Elephant", "story": "stories/gone.json", )" << board << "}";
  std::ofstream(content.path() / "stories/zoo.json") << elephantStage().dump();

  std::vector<level::Problem> problems;
  auto good = level::loadLevel(content.path(), "levels/good.json", problems);
  ASSERT_TRUE(good);
  EXPECT_TRUE(problems.empty()) << problems.front().where << ": " << problems.front().what;
  ASSERT_TRUE(good->stage);
  EXPECT_EQ(good->stage->file, (content.path() / "stories/zoo.json").string());

  // The list is not cleared in between: the single problem expected below also relies on the good
  // level having added none.
  auto lost = level::loadLevel(content.path(), "levels/lost.json", problems);
  EXPECT_FALSE(lost) << "a story level without its stage cannot be built";
  ASSERT_EQ(problems.size(), 1u);
  // The location names the level file and its story key, since that is where the reference stands;
  // the file that could not be found appears in the text.
  EXPECT_EQ(problems[0].where, (content.path() / "levels/lost.json").string() + ": story");
  EXPECT_NE(problems[0].what.find("stories/gone.json"), std::string::npos) << problems[0].what;
}

TEST(StoryFile, AReferenceByANameTheLevelUsesTooIsAmbiguousUnlessItGoesByAnId) {
  // The level already has a "Hand" (the tutorial's pointer): a stage's "Hand" must be reached by its id.
  const level::LevelNames levelHas = [](const std::string& name) { return name == "Hand" || name == "GameManager"; };
  // The cases cover a name that stage and level both have, the same name with an id of its own, a
  // name that is the level's alone, and a name neither has.
  struct Case {
    const char* what;
    const char* hand;    // the stage's hand object
    const char* target;  // what the animation event calls
    const char* problem;  // expected in a problem's text, or "" for none
  } cases[] = {
      {"by the shared name", R"({"name": "Hand"})", "@Hand", "the level has an object named 'Hand' too"},
      {"by its id", R"({"name": "Hand", "id": "HeroHand"})", "@HeroHand", ""},
      {"a level object the stage lacks", R"({"name": "Paw"})", "@GameManager", ""},
      {"nothing at all", R"({"name": "Paw"})", "@Nobody", "no object named 'Nobody' on the stage (nor in the level)"},
  };
  for (const Case& c : cases) {
    json stage = elephantStage();
    stage["objects"].push_back(json::parse(c.hand));
    // The Animal's components[0] is its Animator, which has no states in the elephant stage, so
    // the event built here is the only one that can raise a problem about its target.
    stage["objects"][0]["components"][0]["states"] =
        json::parse(R"([{"trigger": "Run", "events": [{"time": 0.1, "method": "Wave"}]}])");
    stage["objects"][0]["components"][0]["states"][0]["events"][0]["target"] = c.target;
    std::vector<level::Problem> problems;
    level::parseStory(stage.dump(), "story.json", "Elephant", problems, levelHas);
    // An empty expectation means the reference must resolve without a problem: HeroHand by its id
    // on the stage, GameManager through levelHas.
    if (*c.problem == 0) {
      EXPECT_TRUE(problems.empty()) << c.what << ": " << problems.front().where << ": " << problems.front().what;
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.what;
    // The location gives the object by its name, Animal, and goes on by position from there: first
    // component, first state, first event.
    EXPECT_EQ(problems[0].where, "story.json: objects 'Animal'.components[0].states[0].events[0].target") << c.what;
    EXPECT_NE(problems[0].what.find(c.problem), std::string::npos) << c.what << ": " << problems[0].what;
  }
}
