// Particle effects: how long a play lasts on its clock (scaled time held at time scale 0, real
// time running on), looping and stopping, copies of a template playing when they wake, and the
// layout of each play coming out the same for the same seed.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/particles/particle_layout.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "support/test_engine.h"

using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

/// An engine with no scene, its first frame run, and one effect on an active object.
struct ParticlesTest : ::testing::Test {
  TestEngine game{TestEngineOptions{}};
  pf::ParticleSystem* effect = nullptr;

  void SetUp() override {
    game.engine().registry().add<pf::ParticleSystem>("ParticleSystem");  // as the engine does
    effect = game.engine().world().createObject("Effect").addComponent<pf::ParticleSystem>();
    game.frames(1);
  }
};

struct PlayCase {
  const char* name;
  float duration;
  bool loop;
  bool useRealTime;
  float timeScale;
  // Counts assume frames of 1/60 s, the step at which 60 frames use up a duration of 1. A value of
  // 0 or -1 picks a branch of its own in the test instead of a frame count.
  int endsAfter;  // frames after play() when isPlaying() turns false; 0: at once; -1: never
};

class PlayLength : public ParticlesTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayLength, PlaysUntilItsDurationHasPassedOnItsClock) {
  const PlayCase& c = GetParam();
  effect->duration = c.duration;
  effect->loop = c.loop;
  effect->useRealTime = c.useRealTime;
  game.engine().time().setTimeScale(c.timeScale);
  effect->play();
  // An effect that is over at once gets its own check, because the exact-frame check below would
  // ask for -1 frames.
  if (c.endsAfter == 0) {
    EXPECT_FALSE(effect->isPlaying());
    return;
  }
  // "Never" is tested over 600 frames, 10 s of real time and at least ten times the durations in
  // the table. The stop() afterwards shows that such a play can still be ended.
  if (c.endsAfter < 0) {
    game.frames(600);
    EXPECT_TRUE(effect->isPlaying());
    effect->stop();
    EXPECT_FALSE(effect->isPlaying());
    return;
  }
  // This pins the end to one exact frame. With endsAfter 60, the effect must still play after 59
  // frames and be over after the 60th, so a clock that is one frame off either way fails.
  game.frames(c.endsAfter - 1);
  EXPECT_TRUE(effect->isPlaying());
  game.frames(1);
  EXPECT_FALSE(effect->isPlaying());
}

// At time scale 0.5 a frame adds 1/120 s, so one second takes 120 frames. With useRealTime the
// scale of 0 is ignored, and 0.5 s at 1/60 s a frame ends after 30.
INSTANTIATE_TEST_SUITE_P(
    Particles, PlayLength,
    ::testing::Values(PlayCase{"OneSecondOfScaledTime", 1, false, false, 1, 60},
                      PlayCase{"HalfSpeedTakesTwiceTheFrames", 1, false, false, 0.5f, 120},
                      PlayCase{"HeldAtTimeScaleZero", 1, false, false, 0, -1},
                      PlayCase{"RealTimeRunsOnAtTimeScaleZero", 0.5f, false, true, 0, 30},
                      PlayCase{"LoopPlaysUntilStopped", 0.5f, true, false, 1, -1},
                      PlayCase{"ZeroDurationIsOverAtOnce", 0, false, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticlesTest, PlayingAgainStartsOverWithANewLayout) {
  effect->play();
  game.frames(45);
  // A copy is taken because the second play() replaces the effect's particles, and the old layout
  // is needed for the comparison.
  const std::vector<pf::Particle> first = effect->particles();
  effect->play();
  game.frames(45);  // 1.5 s after the first play, 0.75 s after the second
  EXPECT_TRUE(effect->isPlaying());
  // A clock that carried on from the first play would read 1.5 here. Only a restart at the second
  // play() gives 45 / 60 = 0.75.
  EXPECT_FLOAT_EQ(effect->secondsPlayed(), 0.75f);
  ASSERT_EQ(effect->particles().size(), first.size());
  // The settings did not change between the plays, so the difference has to come from a new seed
  // drawn for the second play.
  EXPECT_NE(effect->particles()[0].velocity, first[0].velocity);
}

TEST_F(ParticlesTest, StoppingBeforeTheEndEndsThePlay) {
  effect->play();
  game.frames(10);
  effect->stop();
  EXPECT_FALSE(effect->isPlaying());
  // The test sets no count, so 20 is the component's default.
  EXPECT_EQ(effect->particles().size(), 20u) << "the layout stays for a renderer that fades it out";
}

TEST_F(ParticlesTest, PlayingTracesNothing) {
  // Whatever creating the effect and running the first frame traced is dropped, so that the check
  // covers just the play and the frames after it.
  game.clearTrace();
  effect->play();
  game.frames(70);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty trace.
  EXPECT_TRUE(game.trace().empty()) << game.trace().front().dump();
}

// A negative count gives no particles and no warning. A count above kMaxParticles is cut to that
// limit and logs exactly one warning.
struct CountCase {
  int count;
  std::size_t made;
  bool warns;
};

class ParticleCounts : public ParticlesTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ParticleCounts, APlayMakesCountParticlesWithinItsLimits) {
  effect->count = GetParam().count;
  effect->play();
  EXPECT_EQ(effect->particles().size(), GetParam().made);
  EXPECT_EQ(game.logTexts("warning").size(), GetParam().warns ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Particles, ParticleCounts,
                         ::testing::Values(CountCase{16, 16, false}, CountCase{0, 0, false}, CountCase{-5, 0, false},
                                           // A damaged scene file must not make the game allocate millions.
                                           CountCase{5'000'000, pf::ParticleSystem::kMaxParticles, true}));

// --- layouts ------------------------------------------------------------------------------

/// The particles of the first play of a 60-particle confetti effect in a fresh game.
std::vector<pf::Particle> firstLayout(std::uint64_t seed) {
  // A new engine for each call makes the play take the first draw of the seed's sequence. With a
  // shared engine, a second call with the same seed would continue the sequence and get another
  // layout.
  TestEngine game{TestEngineOptions{.seed = seed}};
  auto* effect = game.engine().world().createObject("Confetti").addComponent<pf::ParticleSystem>();
  effect->style = pf::ParticleStyle::Confetti;
  effect->count = 60;
  effect->play();
  // No frame has run, so play() itself must have made the layout. It is returned by value because
  // the engine, and the effect with it, is gone once the function returns.
  return effect->particles();
}

// The floats are compared exactly, without a tolerance, because the same seed has to repeat the
// layout and not just come close to it.
bool sameLayout(const std::vector<pf::Particle>& a, const std::vector<pf::Particle>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].velocity != b[i].velocity || a[i].size != b[i].size || a[i].life != b[i].life) return false;
  return true;
}

TEST(ParticleLayout, TheSameSeedGivesTheSameLayoutAndAnotherSeedAnother) {
  const auto layout = firstLayout(7);
  ASSERT_EQ(layout.size(), 60u);
  EXPECT_TRUE(sameLayout(layout, firstLayout(7)));
  EXPECT_FALSE(sameLayout(layout, firstLayout(8)));
}

TEST_F(ParticlesTest, APlayTakesOneDrawFromTheGamesRandomSource) {
  effect->count = 500;
  effect->play();
  // The draw after the play is the second of the seed's sequence, however many particles there are.
  pf::Random expected(1);
  // This stands for the play's own draw and moves the expected sequence on by one. The values
  // match only if the fixture's default options seed the game with 1 and the play draws exactly
  // once. One draw per particle would leave the game's source 500 draws on.
  expected.rangeInt(0, std::numeric_limits<int>::max());
  EXPECT_EQ(game.engine().random().value(), expected.value());
}

struct StyleCase {
  pf::ParticleStyle style;
  const char* name;
};

class ParticleStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(ParticleStyles, ParticlesMoveAndLiveNoLongerThanTheEffect) {
  // The layout function is called directly with 200 particles, a duration of 1.5 s and seed 42.
  // The upper bound on life below is that same 1.5.
  const auto layout = pf::makeParticleLayout(GetParam().style, 200, 1.5f, 42);
  ASSERT_EQ(layout.size(), 200u);
  for (const pf::Particle& p : layout) {
    EXPECT_GT(p.velocity.length(), 0.0f);
    EXPECT_GT(p.size, 0.0f);
    EXPECT_GT(p.life, 0.0f);
    EXPECT_LE(p.life, 1.5f);
    if (GetParam().style == pf::ParticleStyle::Confetti) {
      EXPECT_GE(p.velocity.y, 0.0f) << "confetti goes up";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Particles, ParticleStyles,
                         ::testing::Values(StyleCase{pf::ParticleStyle::Sparks, "sparks"},
                                           StyleCase{pf::ParticleStyle::Blast, "blast"},
                                           StyleCase{pf::ParticleStyle::Confetti, "confetti"},
                                           StyleCase{pf::ParticleStyle::Dust, "dust"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- templates ----------------------------------------------------------------------------

struct CopyCase {
  const char* name;
  bool playOnAwake;
};

class TemplateCopies : public ParticlesTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(TemplateCopies, ACopyPlaysWhenItWakesOnlyIfPlayOnAwake) {
  TempDir content;
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // buildSceneFile() reads the file.
  std::ofstream(content.path() / "scene.json")
      << R"({"objects": [{"name": "FillSparks", "active": false, "components": [{"type": "ParticleSystem",
            "style": "dust", "duration": 0.5, "count": 16, "playOnAwake": )"
      << (GetParam().playOnAwake ? "true" : "false") << "}]}]}";
  pf::World& world = game.engine().world();
  ASSERT_TRUE(pf::buildSceneFile(world, content.path() / "scene.json", content.path(), game.engine().log()).ok);
  pf::Object* original = nullptr;
  for (pf::Object* o : world.objects())
    if (o->name() == "FillSparks") original = o;
  ASSERT_NE(original, nullptr);

  pf::Object& copy = world.instantiate(*original, {1, 2, 0}, pf::Quat::identity());
  // The template is inactive in the scene file, so the copy is switched on explicitly. No frame
  // runs before the checks below, which means an awake play must start inside setActive().
  copy.setActive(true);
  auto* copied = copy.getComponent<pf::ParticleSystem>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->isPlaying(), GetParam().playOnAwake);
  EXPECT_EQ(copied->style, pf::ParticleStyle::Dust);
  EXPECT_EQ(copied->particles().size(), GetParam().playOnAwake ? 16u : 0u);
  EXPECT_FALSE(original->getComponent<pf::ParticleSystem>()->isPlaying()) << "the template itself never woke";
  game.frames(30);
  // 30 frames are the 0.5 s given in the scene file, so the playing copy has just ended. For the
  // quiet copy this shows that it did not start late either.
  EXPECT_FALSE(copied->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Particles, TemplateCopies,
                         ::testing::Values(CopyCase{"PlayOnAwake", true}, CopyCase{"Quiet", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
