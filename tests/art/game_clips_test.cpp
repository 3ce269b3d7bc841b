// The game's clips: every clip the game plays has a recipe, sounds, does not clip, has the
// length the silent backend counts down, and joins up without a click.
#include "platform/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "art/sounds/sound_recipes.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "services/AudioManager.h"
#include "support/test_game.h"

namespace {

// Loudness and smoothness of one clip. The peak and rms are fractions of full scale, so 0.5 is
// half of it, while the step stays in raw sample units and can be compared directly with a
// difference of two samples.
struct Levels {
  double peak = 0;  // of full scale
  double rms = 0;
  int largestStep = 0;  // between neighbouring samples
};

Levels levelsOf(const pf::Clip& c) {
  Levels l;
  double sum = 0;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    // Widened to int before the difference below, which can be twice as large as one sample's
    // range.
    int x = c.samples[i];
    l.peak = std::max(l.peak, std::abs(x) / 32767.0);
    sum += static_cast<double>(x) * x;
    if (i > 0) l.largestStep = std::max(l.largestStep, std::abs(x - c.samples[i - 1]));
  }
  // An empty clip keeps zero levels instead of dividing by zero.
  l.rms = c.samples.empty() ? 0 : std::sqrt(sum / c.samples.size()) / 32767;
  return l;
}

// The bank as the game fills it at start-up.
const pf::SoundBank& gameBank() {
  // Built on the first call and shared from then on, so the test parameters below can ask for the
  // catalogue whenever they are generated, whatever the order of static initialisation.
  static const pf::SoundBank bank = [] {
    pf::SoundBank b;
    boltfall::art::registerSounds(b);
    return b;
  }();
  return bank;
}

class EveryClip : public testing::TestWithParam<pf::ClipInfo> {};

TEST_P(EveryClip, IsAudibleUnclippedAndAsLongAsTheCatalogueSays) {
  const pf::ClipInfo& info = GetParam();
  pf::Clip clip = gameBank().synthesise(info.name);
  ASSERT_FALSE(clip.samples.empty());
  EXPECT_EQ(clip.samples.size(), static_cast<size_t>(std::lround(info.seconds * pf::Clip::kSampleRate)));
  EXPECT_DOUBLE_EQ(clip.seconds(), gameBank().lengthSeconds(info.name))
      << "the silent backend counts this length down";
  Levels l = levelsOf(clip);
  // Accepts peaks from 0.47 to 0.53 of full scale, about 15400 to 17367 in sample units; half of
  // full scale is 20 * log10(0.5), about -6 dB.
  EXPECT_NEAR(l.peak, 0.5, 0.03) << "peaks normalised to about -6 dBFS";
  // The peak alone would pass a clip with one spike in silence; the rms needs sound through more
  // of its length.
  EXPECT_GT(l.rms, 0.01) << "not silent";
}

TEST_P(EveryClip, JoinsWithoutAClick) {
  const pf::ClipInfo& info = GetParam();
  pf::Clip clip = gameBank().synthesise(info.name);
  ASSERT_GT(clip.samples.size(), 2u);
  if (info.loops) {
    // Going round from the last sample to the first is no bigger a step than any inside.
    int wrap = std::abs(clip.samples.back() - clip.samples.front());
    EXPECT_LE(wrap, levelsOf(clip).largestStep);
  } else {
    // 330 is about 1% of full scale, a jump from silence too small to count as a click here.
    EXPECT_LE(std::abs(clip.samples.front()), 330) << "starts in silence";
    EXPECT_LE(std::abs(clip.samples.back()), 330) << "ends in silence";
  }
}

TEST_P(EveryClip, IsTheSameEveryTime) {
  const pf::ClipInfo& info = GetParam();
  // Two separate syntheses must agree sample for sample, so a recipe that uses noise has to draw
  // it from a repeatable sequence.
  EXPECT_EQ(gameBank().synthesise(info.name).samples, gameBank().synthesise(info.name).samples);
}

INSTANTIATE_TEST_SUITE_P(GameClips, EveryClip, testing::ValuesIn(gameBank().catalogue()),
                         [](const testing::TestParamInfo<pf::ClipInfo>& p) { return p.param.name; });

TEST(GameClips, NamesAreLowerCaseOnly) {
  EXPECT_EQ(gameBank().find("Bolt"), nullptr);
  EXPECT_NE(gameBank().find("bolt"), nullptr);
}

TEST(GameClips, AreInTheRunningEnginesBankForEverySoundOfTheGamesRegistry) {
  testing_support::TestGame game(testing_support::TestGameOptions{.scene = 2});
  ASSERT_TRUE(AudioManager::instance);
  ASSERT_FALSE(AudioManager::instance->sounds.empty());
  for (const Sound& s : AudioManager::instance->sounds) {
    EXPECT_NE(game.engine().audio().bank().find(s.clip), nullptr) << s.name << " plays clip \"" << s.clip << "\"";
    std::string lower = s.name;
    // Goes through unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(s.clip, lower) << "clip names are the sound names in lower case";
  }
}

}  // namespace
