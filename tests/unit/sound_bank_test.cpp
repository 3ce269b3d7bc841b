// The sound bank as a registry of clip recipes: what is registered is found by its exact name,
// with its length; an unknown name makes nothing; registering a name again replaces its recipe
// but keeps its place; a recipe is synthesised afresh, the same every time, levelled and faded.
#include "platform/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A steady tone at full scale, and the same tone an octave up.
void tone(pf::synth::Samples& s) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(std::sin(2 * 3.14159265 * 440 * i / 44100.0));
}
void octave(pf::synth::Samples& s) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(std::sin(2 * 3.14159265 * 880 * i / 44100.0));
}

int zeroCrossings(const pf::Clip& c) {
  int n = 0;
  for (std::size_t i = 1; i < c.samples.size(); ++i) n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
  return n;
}

std::vector<std::string> names(const pf::SoundBank& bank) {
  std::vector<std::string> out;
  for (const pf::ClipInfo& c : bank.catalogue()) out.push_back(c.name);
  return out;
}

TEST(SoundBank, FindsARegisteredClipByItsExactName) {
  pf::SoundBank bank;
  bank.add({"beep", 0.25, false}, tone);
  const pf::ClipInfo* info = bank.find("beep");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->name, "beep");
  EXPECT_DOUBLE_EQ(info->seconds, 0.25);
  EXPECT_FALSE(info->loops);
  EXPECT_DOUBLE_EQ(bank.lengthSeconds("beep"), 0.25);
  const pf::Clip clip = bank.synthesise("beep");
  EXPECT_EQ(clip.samples.size(), 11025u);
  EXPECT_DOUBLE_EQ(clip.seconds(), bank.lengthSeconds("beep")) << "the silent backend counts this length down";
}

TEST(SoundBank, UnknownNamesMakeNothing) {
  pf::SoundBank bank;
  bank.add({"beep", 0.25, false}, tone);
  for (const char* name : {"", "Beep", "beep ", "nope"}) {
    EXPECT_EQ(bank.find(name), nullptr) << name;
    EXPECT_EQ(bank.lengthSeconds(name), 0) << name;
    EXPECT_TRUE(bank.synthesise(name).samples.empty()) << name;
  }
  EXPECT_TRUE(pf::SoundBank{}.catalogue().empty());
}

TEST(SoundBank, RegisteringANameAgainReplacesItsRecipeAndKeepsItsPlace) {
  pf::SoundBank bank;
  bank.add({"a", 0.1, false}, tone);
  bank.add({"b", 0.2, false}, tone);
  bank.add({"c", 0.3, false}, tone);
  const int before = zeroCrossings(bank.synthesise("b"));
  bank.add({"b", 0.2, true}, octave);
  EXPECT_EQ(names(bank), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(bank.find("b")->loops);
  EXPECT_NEAR(zeroCrossings(bank.synthesise("b")), 2 * before, 4) << "the new recipe plays";
}

TEST(SoundBank, IgnoresARecipeThatCannotMakeAClip) {
  pf::SoundBank bank;
  bank.add({"none", 0.5, false}, nullptr);
  bank.add({"empty", 0, false}, tone);
  bank.add({"negative", -1, false}, tone);
  EXPECT_TRUE(bank.catalogue().empty());
}

TEST(SoundBank, SynthesisesTheSameLevelledClipEveryTime) {
  pf::SoundBank bank;
  bank.add({"beep", 0.25, false}, tone);
  const pf::Clip a = bank.synthesise("beep"), b = bank.synthesise("beep");
  EXPECT_EQ(a.samples, b.samples);
  int peak = 0;
  for (std::int16_t s : a.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_NEAR(peak / 32767.0, 0.5, 0.03) << "peaks levelled to about -6 dBFS";
  EXPECT_LE(std::abs(a.samples.front()), 330) << "faded in";
  EXPECT_LE(std::abs(a.samples.back()), 330) << "faded out";
}

}  // namespace
