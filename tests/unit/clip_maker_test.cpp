// Clips of a sound bank made on a thread of their own: what arrives is what the bank makes, once
// a clip, clips asked for before the rest of the bank, a bank changed meanwhile does not touch a
// job under way, and letting go with a full queue is safe.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/clip_maker.h"
#include "platform/audio/sound_bank.h"

namespace {

using Finished = std::vector<std::pair<std::string, pf::Clip>>;

void tone(pf::synth::Samples& s) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
}

/// A bank of `count` tones "t0", "t1", ... and one long loop "long".
std::shared_ptr<const pf::SoundBank> bankOf(int count) {
  auto bank = std::make_shared<pf::SoundBank>();
  for (int i = 0; i < count; ++i) bank->add({"t" + std::to_string(i), 0.2, false}, tone);
  bank->add({"long", 6.0, true}, tone);
  return bank;
}

/// Collects finished clips until `count` have come (or a generous time has passed).
Finished collect(pf::ClipMaker& maker, std::size_t count) {
  Finished all;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (all.size() < count && std::chrono::steady_clock::now() < until) {
    for (auto& f : maker.takeFinished()) all.push_back(std::move(f));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return all;
}

TEST(ClipMaker, AClipAskedForArrivesOnceWithTheBanksSamples) {
  auto bank = bankOf(3);
  pf::ClipMaker maker;
  maker.request("t1", bank);
  maker.request("t1", bank);
  Finished got = collect(maker, 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, "t1");
  EXPECT_EQ(got[0].second.samples, bank->synthesise("t1").samples);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(maker.takeFinished().empty()) << "asked for twice, made once";
}

TEST(ClipMaker, ClipsAskedForComeBeforeTheRestOfTheBank) {
  auto bank = bankOf(8);
  pf::ClipMaker maker;
  maker.queueCatalogue(bank);
  maker.request("long", bank);
  maker.request("t7", bank);
  const std::size_t all = bank->catalogue().size();
  Finished got = collect(maker, all);
  ASSERT_EQ(got.size(), all) << "every clip of the bank was made, each once";
  std::vector<std::string> order;
  for (auto& [name, clip] : got) order.push_back(name);
  auto at = [&](const std::string& n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  // The maker may have begun one clip of the bank before it was asked for the two.
  EXPECT_LE(at("long"), 1);
  EXPECT_EQ(at("t7"), at("long") + 1);
}

TEST(ClipMaker, AJobKeepsTheBankItWasAskedWith) {
  auto bank = std::make_shared<pf::SoundBank>();
  bank->add({"t0", 0.2, false}, tone);
  const pf::Clip expected = bank->synthesise("t0");
  pf::ClipMaker maker;
  maker.request("t0", bank);
  bank.reset();  // the game lets go of (or changes) its bank: the maker's copy stays
  Finished got = collect(maker, 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].second.samples, expected.samples);
}

TEST(ClipMaker, UnknownClipsArriveEmpty) {
  pf::ClipMaker maker;
  maker.request("nothing", bankOf(1));
  Finished got = collect(maker, 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0].second.samples.empty());
}

TEST(ClipMaker, LettingGoWithAFullQueueIsSafe) {
  pf::ClipMaker maker;
  maker.queueCatalogue(bankOf(50));
}

}  // namespace
