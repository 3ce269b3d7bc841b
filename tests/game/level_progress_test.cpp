// The two progress displays: the strip between boss levels and the stepped bar, with the worked
// examples of both as tables, then the displays themselves on a headless engine.
#include <gtest/gtest.h>

#include <vector>

#include "platform/prefs/prefs.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "progress/LevelProgressManager.h"
#include "progress/ProgressBarController.h"
#include "progress/level_progress_math.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

const std::vector<int> kBosses{4, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70};
constexpr int kTotalLevels = 5;

struct LevelCompleteCase {
  int levelnum;
  const char* text;
  float fill;
};

TEST(LevelProgressMath, LevelCompleteShowsThePositionAmongFiveLevels) {
  const LevelCompleteCase cases[] = {{1, "0/5", 0}, {3, "2/5", 0.5f}, {5, "4/5", 1}, {6, "0/5", 0}, {7, "0/5", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelnum);
    const int shown = level_progress::wrappedLevel(c.levelnum, kTotalLevels);
    EXPECT_EQ(level_progress::stripText(shown - 1), c.text);
    EXPECT_FLOAT_EQ(level_progress::spanFill(shown, 1, kTotalLevels), c.fill);
  }
}

struct BossSpanCase {
  int level;
  int from, to;
  float fill;
  int bossPosition;  // -1: not a boss level
};

TEST(LevelProgressMath, ALevelSitsBetweenTheBossLevelsAroundIt) {
  const BossSpanCase cases[] = {
      {7, 4, 10, 0.5f, -1},         {10, 4, 15, 6.0f / 11, 1}, {3, 1, 4, 2.0f / 3, -1},
      {4, 1, 10, 3.0f / 9, 0},      {1, 1, 4, 0, -1},          {70, 65, kTotalLevels, 5.0f / (5 - 65), 13},
      {71, 70, kTotalLevels, 1.0f / (5 - 70), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const int from = level_progress::previousBossLevel(kBosses, c.level);
    const int to = level_progress::nextBossLevel(kBosses, c.level, kTotalLevels);
    EXPECT_EQ(from, c.from);
    EXPECT_EQ(to, c.to);
    EXPECT_FLOAT_EQ(level_progress::spanFill(c.level, from, to), c.fill);
    auto at = level_progress::bossPosition(kBosses, c.level);
    EXPECT_EQ(at ? static_cast<int>(*at) : -1, c.bossPosition);
  }
  // A span of no length is an empty bar, not a fill that is not a number.
  EXPECT_EQ(level_progress::spanFill(5, 5, 5), 0);
}

struct RunCase {
  int level;
  int steps;
  int band;  // 0: no band stored
};

TEST(LevelProgressMath, RunLengthAndPictureBandFollowTheLevel) {
  const RunCase cases[] = {{0, 4, 1},  {4, 4, 1},  {5, 4, 2},  {6, 5, 2},   {9, 5, 2},  {10, 5, 3},
                           {59, 5, 12}, {60, 5, 13}, {69, 5, 13}, {70, 5, 0}, {-7, 4, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(level_progress::stepsInRun(c.level), c.steps);
    EXPECT_EQ(level_progress::spriteBand(c.level).value_or(0), c.band);
  }
  EXPECT_EQ(level_progress::seededStep(9, 4), 1);
  EXPECT_EQ(level_progress::seededStep(9, 5), 4);
}

// A display on a headless engine with no scene: its pictures and label as objects of their own.
class ProgressDisplays : public ::testing::Test {
 protected:
  TestGame game{TestGameOptions{.scene = -1}};
  pf::World& world = game.engine().world();
  pf::Prefs& prefs = game.engine().prefs();
  pf::UiImage* bar = world.createObject("Bar").addComponent<pf::UiImage>();
  pf::UiImage* picture = world.createObject("Picture").addComponent<pf::UiImage>();
  pf::TextLabel* label = world.createObject("Label").addComponent<pf::TextLabel>();

  LevelProgressManager& strip(int level) {
    prefs.setInt("Level", level);
    auto* s = world.createObject("Strip").addComponent<LevelProgressManager>();
    s->progressBar = bar;
    s->bossImage = picture;
    s->text = label;
    s->bossSprites = {"boss-1", "boss-2"};
    game.frames(1);
    return *s;
  }

  ProgressBarController& stepped(int level, std::vector<std::string> sprites) {
    prefs.setInt("Level", level);
    auto* s = world.createObject("Stepped").addComponent<ProgressBarController>();
    s->progressBarImage = bar;
    s->animatedImage = picture;
    s->progressText = label;
    s->imageSprites = std::move(sprites);
    game.frames(1);
    return *s;
  }
};

TEST_F(ProgressDisplays, StripShowsABossLevelOnceWithItsPicture) {
  LevelProgressManager& s = strip(10);
  EXPECT_EQ(LevelProgressManager::instance.get(), &s);
  s.UpdateProgress();
  EXPECT_FLOAT_EQ(bar->fillAmount, 6.0f / 11);
  EXPECT_EQ(label->text(), "6/11") << "level 10 is 6 levels into the run from boss 4 to boss 15";
  EXPECT_EQ(picture->picture, "boss-2");
  EXPECT_TRUE(picture->gameObject().activeSelf());
  EXPECT_EQ(prefs.getInt("PreviousCompletedLevel"), 10);

  // The same level again changes nothing and stores nothing.
  game.clearTrace();
  bar->fillAmount = 0.25f;
  s.UpdateProgress();
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
  EXPECT_TRUE(game.traceOf("pref").empty());
}

// The label is the player's place in the run to the next boss, the numbers the bar fills with,
// never the level over five ("7/5", "20/5").
TEST_F(ProgressDisplays, StripLabelIsThePlaceInTheRunToTheNextBoss) {
  struct Case {
    int level;
    const char* text;
  };
  for (const Case& c : {Case{0, "0/3"}, Case{1, "0/3"}, Case{3, "2/3"}, Case{7, "3/6"}, Case{12, "2/5"},
                        Case{20, "5/10"}, Case{21, "1/5"}, Case{69, "4/5"},
                        // The last boss and every level won: no boss lies ahead, so the last
                        // run shows whole rather than running backwards to the level count.
                        Case{70, "5/5"}, Case{71, "5/5"}, Case{90, "5/5"}}) {
    LevelProgressManager& s = strip(c.level);
    s.UpdateProgress();
    EXPECT_EQ(label->text(), c.text) << "level " << c.level;
    EXPECT_GE(bar->fillAmount, 0) << "level " << c.level;
    EXPECT_LE(bar->fillAmount, 1) << "level " << c.level;
    world.destroy(s.gameObject());
    game.frames(1);
  }
}

TEST_F(ProgressDisplays, StripKeepsTheBossPictureAsItWasWhenTheBossHasNoPicture) {
  picture->gameObject().setActive(false);
  LevelProgressManager& s = strip(15);  // third boss; only two pictures
  s.UpdateProgress();
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);  // between 10 and 20
  EXPECT_FALSE(picture->gameObject().activeSelf());
  EXPECT_EQ(picture->picture, "");
  // A level that is no boss hides it.
  picture->gameObject().setActive(true);
  s.currentLevel = 16;
  s.UpdateProgress();
  EXPECT_FALSE(picture->gameObject().activeSelf());
}

TEST_F(ProgressDisplays, StripLevelCompleteBeyondTheRunStartsAgain) {
  LevelProgressManager& s = strip(0);
  s.OnLevelComplete(7);
  EXPECT_EQ(s.currentLevel, 1);
  EXPECT_EQ(label->text(), "0/5");
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);
}

TEST_F(ProgressDisplays, FiveStepsOfARunOfFourEndAtZeroWithThePictureSetAgain) {
  std::vector<std::string> sprites;
  for (int i = 0; i < 14; ++i) sprites.push_back("run-" + std::to_string(i));
  ProgressBarController& p = stepped(3, sprites);
  EXPECT_EQ(ProgressBarController::ins.get(), &p);
  EXPECT_EQ(p.totalSteps, 4);
  EXPECT_EQ(prefs.getInt("SpriteIndex"), 1);
  EXPECT_EQ(picture->picture, "run-1");
  const char* shown[] = {"1/4", "2/4", "3/4", "4/4", "0/4"};
  for (const char* text : shown) {
    picture->picture = "changed";
    p.OnLevelComplete();
    game.seconds(0.6);  // the fill has finished
    EXPECT_EQ(label->text(), text);
    EXPECT_NEAR(bar->fillAmount, (text[0] - '0') / 4.0f, 1e-5);
  }
  EXPECT_EQ(picture->picture, "run-1");  // set again only by the reset
}

TEST_F(ProgressDisplays, SteppedBarFromLevelSeventyStoresNoBandAndAMissingPictureIsLogged) {
  ProgressBarController& p = stepped(70, {"only"});
  EXPECT_EQ(p.totalSteps, 5);
  EXPECT_FALSE(prefs.hasKey("SpriteIndex"));
  EXPECT_EQ(p.spriteIndex, 0);
  EXPECT_EQ(picture->picture, "only");
  p.spriteIndex = 3;
  p.UpdateSprite();
  EXPECT_EQ(picture->picture, "only");
  EXPECT_FALSE(game.logTexts("warning").empty());
}

}  // namespace
