// A level that cannot be built is refused at load: the menu is shown in its place with the
// reason on screen (never an empty scene without a way back), whether the level is reached from
// another level's next button or is the first scene of the run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/scene/object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/text_label.h"
#include "puzzle/GameManager.h"
#include "shell/MenuManager.h"
#include "app/game.h"
#include "support/test_game.h"

using testing_support::TempDir;
using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

constexpr int kMenuScene = 1;
constexpr int kBadLevelScene = 3;  // level 2's place in the build

struct RefusedCase {
  const char* name;
  const char* text;    // the level file; nullptr: there is none
  const char* reason;  // shown on screen, after the file's name
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

pf::Object* named(TestGame& g, std::string_view name) {
  for (pf::Object* o : g.engine().world().objects())
    if (o->name() == name && !o->destroying()) return o;
  return nullptr;
}

class RefusedLevel : public ::testing::TestWithParam<std::tuple<RefusedCase, bool>> {
 protected:
  void SetUp() override {
    const RefusedCase& c = std::get<0>(GetParam());
    std::filesystem::create_directories(content_.path() / "levels");
    file_ = content_.path() / "levels" / "broken.json";
    if (c.text) std::ofstream(file_) << c.text;
  }
  TempDir content_;
  std::filesystem::path file_;
};

TEST_P(RefusedLevel, ShowsTheMenuWithTheReasonOnScreen) {
  const auto& [c, fromTheStart] = GetParam();
  TestGame game(TestGameOptions{.scene = -1});
  ASSERT_TRUE(boltfall::prepareGame(game.engine()));
  auto& scenes = game.engine().scenes();
  scenes.setScenePath(kBadLevelScene, file_.string());
  if (fromTheStart) {
    ASSERT_TRUE(boltfall::enterFirstScene(game.engine(), kBadLevelScene));
  } else {
    ASSERT_TRUE(boltfall::enterFirstScene(game.engine(), kBadLevelScene - 1));
    game.frames(1);
    scenes.loadScene(kBadLevelScene);  // what level 1's next button asks for
  }
  game.frames(2);

  EXPECT_EQ(scenes.activeSceneIndex(), kMenuScene);
  EXPECT_EQ(GameManager::instance.get(), nullptr) << "nothing of the refused level was built";
  pf::Object* panel = named(game, "NoticePanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(named(game, "NoticeText")->getComponent<pf::TextLabel>()->text(), "LEVEL 2 CANNOT BE PLAYED !!!");
  const std::string detail = named(game, "NoticeDetail")->getComponent<pf::TextLabel>()->text();
  EXPECT_NE(detail.find("broken.json"), std::string::npos) << detail;
  EXPECT_NE(detail.find(c.reason), std::string::npos) << detail;
  bool logged = false;
  for (const std::string& e : game.logTexts("error")) logged = logged || e.find(c.reason) != std::string::npos;
  EXPECT_TRUE(logged);

  // The notice goes with a tap, and the menu plays on.
  MenuManager::Instance->HideNotice();
  EXPECT_FALSE(panel->activeInHierarchy());
  ASSERT_NE(named(game, "LoadLevelnew"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLevel,
    ::testing::Combine(
        ::testing::Values(
            RefusedCase{"missing", nullptr, "cannot open the level file"},
            RefusedCase{"not JSON", "{\"holes\": [[0, 0],,]}", "not valid JSON"},
            RefusedCase{"a number beyond a double", R"({"holes": [[0, 0], [1e400, 0]]})", "the number 1e400"},
            RefusedCase{"overlapping holes",
                        R"({"holes": [[0, 0], [0, 0]], "pieces": [{"plank": [1, 2]}], "bolts": [1], "solution": ["Bolt1"]})",
                        "overlaps hole 1"}),
        ::testing::Bool()),
    [](const auto& info) {
      std::string name = std::get<0>(info.param).name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name + (std::get<1>(info.param) ? "_atTheStart" : "_fromALevel");
    });

TEST(RefusedLevel, ALevelWithAWrongTypeIsPlayedWithTheProblemLogged) {
  // A wrong type in a field the level can do without is an error of the file, not a refusal.
  TempDir content;
  std::filesystem::create_directories(content.path() / "levels");
  const auto file = content.path() / "levels" / "odd.json";
  std::ofstream(file) << R"({"name": [], "holes": [[-1, 0], [1, 0], [0, 2]], "pieces": [{"plank": [1, 2], "width": ""}],
                            "bolts": [1, 2], "solution": ["Bolt1", "Hole3"]})";
  TestGame game(TestGameOptions{.scene = -1});
  ASSERT_TRUE(boltfall::prepareGame(game.engine()));
  game.engine().scenes().setScenePath(kBadLevelScene, file.string());
  ASSERT_TRUE(boltfall::enterFirstScene(game.engine(), kBadLevelScene));
  game.frames(1);
  EXPECT_EQ(game.engine().scenes().activeSceneIndex(), kBadLevelScene);
  EXPECT_NE(GameManager::instance.get(), nullptr);
  bool named = false;
  for (const std::string& e : game.logTexts("error"))
    named = named || e.find("odd.json: pieces[0].width: expected a number, got \"\"") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
