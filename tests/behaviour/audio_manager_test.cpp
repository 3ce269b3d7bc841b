// The sound registry: sounds played by name, with their random spread, their loop flags and the
// one registry that outlives every scene.
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "services/AudioManager.h"
#include "support/test_game.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

/// A registry made in code with the given records (no services, no scene).
AudioManager& makeRegistry(pf::World& world, std::vector<Sound> records, const char* name = "Registry") {
  // The records have to be in place before the batch ends. Tests read `sounds[0].source` straight
  // after this returns, with no frame run and no sound played, so the sources exist by then and
  // are made from these records.
  world.beginBatch();
  auto* am = world.createObject(name).addComponent<AudioManager>();
  am->sounds = std::move(records);
  world.endBatch();
  return *am;
}

// Sets the name and the clip only. Volume, pitch and their spread keep the defaults of Sound, and
// the limits in the spread test rest on those defaults.
Sound record(const char* name, const char* clip = "") {
  Sound s;
  s.name = name;
  s.clip = clip;
  return s;
}

// Lists every traced request in order, whatever its operation and whether or not the name was
// found.
std::vector<std::string> soundNames(const TestGame& g) {
  std::vector<std::string> out;
  for (auto& l : g.traceOf("sound")) out.push_back(l["name"]);
  return out;
}

}  // namespace

TEST(AudioManager, PlayingAKnownSoundStartsItsSourceAndLogsIt) {
  TestGame game(TestGameOptions{.scene = -1});
  auto& am = makeRegistry(game.engine().world(), {record("Bolt", "bolt")});
  am.Play("Bolt", true);
  auto* src = am.sounds[0].source.get();
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->clip, "bolt");
  EXPECT_TRUE(src->isPlaying());
  EXPECT_TRUE(src->loop);
  auto warnings = game.logTexts("warning");
  // A successful play is logged as a warning too, so exactly one warning is expected here, not
  // none.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Sound: Bolt played!");
  auto lines = game.traceOf("sound");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["op"], "play");
  EXPECT_EQ(lines[0]["loop"], true);
}

TEST(AudioManager, UnknownNamesWarnForEveryOperation) {
  TestGame game(TestGameOptions{.scene = -1});
  auto& am = makeRegistry(game.engine().world(), {record("Bolt")});
  am.Play("bolt", false);  // names are case-sensitive
  am.Pause("Nope");
  am.PlayIt("Nope");
  EXPECT_EQ(game.logTexts("warning"),
            (std::vector<std::string>{"Sound: bolt not found!", "Sound: Nope not found!", "Sound: Nope not found!"}));
  EXPECT_EQ(game.traceOf("sound").size(), 3u) << "every request is traced, found or not";
  EXPECT_FALSE(am.sounds[0].source->isPlaying());
}

TEST(AudioManager, VolumeAndPitchStayWithinTheirSpread) {
  TestGame game(TestGameOptions{.scene = -1});
  auto& am = makeRegistry(game.engine().world(), {record("Coin")});
  // The minima start above and the maxima below any value the draw can give, so the first play
  // replaces all four.
  float vmin = 9, vmax = 0, pmin = 9, pmax = 0;
  for (int i = 0; i < 2000; ++i) {
    am.Play("Coin", false);
    auto* s = am.sounds[0].source.get();
    vmin = std::min(vmin, s->volume);
    vmax = std::max(vmax, s->volume);
    pmin = std::min(pmin, s->pitch);
    pmax = std::max(pmax, s->pitch);
  }
  // The limits are 0.75 and 1 with 5 percent either way: 0.75 * 0.95 = 0.7125, 0.75 * 1.05 =
  // 0.7875, and 0.95 to 1.05 for the pitch. The 1e-6 allows for float rounding.
  EXPECT_GE(vmin, 0.7125f - 1e-6f);
  EXPECT_LE(vmax, 0.7875f + 1e-6f);
  EXPECT_GE(pmin, 0.95f - 1e-6f);
  EXPECT_LE(pmax, 1.05f + 1e-6f);
  // The volume range is 0.075 wide and the part below 0.72 is 0.0075, a tenth of it. An even draw
  // misses that tenth 2000 times running with a chance of 0.9 to the power 2000, which is
  // practically zero.
  EXPECT_LT(vmin, 0.72f) << "the draw covers the range";
  EXPECT_GT(vmax, 0.78f);
}

TEST(AudioManager, TheFirstOfTwoRecordsWithTheSameNameWins) {
  TestGame game(TestGameOptions{.scene = -1});
  auto& am = makeRegistry(game.engine().world(), {record("Win", "first"), record("Win", "second")});
  am.Play("Win", false);
  am.Pause("Win");
  am.Play("Win", false);
  // Both plays went to the first record, on either side of a pause. The second record has a source
  // of its own, which was not started.
  EXPECT_EQ(am.sounds[0].source->playCount(), 2);
  EXPECT_EQ(am.sounds[1].source->playCount(), 0);
}

TEST(AudioManager, PauseKeepsTheLoopFlagUntilTheNextPlay) {
  TestGame game(TestGameOptions{.scene = -1});
  auto& am = makeRegistry(game.engine().world(), {record("LessTime")});
  // Taken once and used to the end, since every operation on the name works on the same source.
  auto* src = am.sounds[0].source.get();
  am.Play("LessTime", true);
  am.Pause("LessTime");
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(src->loop);
  am.PlayIt("LessTime");
  EXPECT_TRUE(src->loop) << "PlayIt leaves the loop flag alone";
  am.Play("LessTime", false);
  EXPECT_FALSE(src->loop);
}

TEST(AudioManager, ABurstInOneFrameRestartsTheOneSource) {
  TestGame game(TestGameOptions{.scene = -1});
  auto& am = makeRegistry(game.engine().world(), {record("Coin")});
  for (int i = 0; i < 10; ++i) am.Play("Coin", false);
  // Ten plays leave one component on the object: a new play restarts the source and does not add
  // another to sound beside it.
  EXPECT_EQ(am.gameObject().getComponents<pf::AudioSource>().size(), 1u);
  EXPECT_EQ(am.sounds[0].source->playCount(), 10);
}

TEST(AudioManager, HitMethodCyclesThroughSixHits) {
  TestGame game(TestGameOptions{.scene = -1});
  std::vector<Sound> hits;
  for (int i = 0; i < 6; ++i) hits.push_back(record(("hit" + std::to_string(i)).c_str()));
  auto& am = makeRegistry(game.engine().world(), hits);
  // Eleven calls are one full round of six and five more, so the list shows the step from hit5
  // back to hit0.
  for (int i = 0; i < 11; ++i) am.HitMethod();
  EXPECT_EQ(soundNames(game), (std::vector<std::string>{"hit0", "hit1", "hit2", "hit3", "hit4", "hit5", "hit0", "hit1",
                                                         "hit2", "hit3", "hit4"}));
}

TEST(AudioManager, ASecondRegistryRemovesItselfAndLeavesTheFirstAlone) {
  TestGame game(TestGameOptions{.scene = -1});
  auto& world = game.engine().world();
  auto& first = makeRegistry(world, {record("Bolt")}, "First");
  // The counter moves on although this registry has no "hit0" record. A value of 1 marks the first
  // registry, so a reset by the second would show.
  first.HitMethod();
  ASSERT_EQ(first.hitNo, 1);
  // A Ref turns false once its object is destroyed, whereas a plain pointer would be left dangling
  // after the frame below.
  pf::Ref<pf::Object> second(&makeRegistry(world, {record("Bolt")}, "Second").gameObject());
  game.frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(AudioManager::instance.get(), &first);
  EXPECT_EQ(first.hitNo, 1);
  // Still one source for its one record, so nothing was taken over from the second registry.
  EXPECT_EQ(first.gameObject().getComponents<pf::AudioSource>().size(), 1u);
}

TEST(AudioManager, TheRegistryOfTheServicesCoversEveryNameTheGamePlays) {
  TestGame game(TestGameOptions{.scene = 2});
  ASSERT_TRUE(AudioManager::instance);
  const char* names[] = {"Bolt", "Fill", "Confetti", "WoodDrop", "Key", "Lock", "Coin", "CollectCoin", "Win",
                         "Booster", "LessTime", "TimeUp", "NormalTime", "Door", "Cheetah", "Elephant", "Pig",
                         "Birds", "Cats", "Dogs", "Flamingo", "Rabbit", "Zebra", "Police", "KingKong", "Chain",
                         "Girl", "Punch", "hit0", "hit1", "hit2", "hit3", "hit4", "hit5"};
  for (const char* n : names) AudioManager::instance->Play(n, false);
  // Successful plays warn as well ("Sound: Bolt played!"), so the texts are searched for "not
  // found" instead of being counted.
  for (auto& w : game.logTexts("warning")) EXPECT_EQ(w.find("not found"), std::string::npos) << w;
}
