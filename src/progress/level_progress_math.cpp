/*
 * Places a level number within a table of boss levels and within the stepped bar's runs and
 * picture bands. The functions keep no state, so they can be called in any order.
 */
#include "progress/level_progress_math.h"

#include <algorithm>

namespace level_progress {

namespace {
constexpr int kLastBandedLevel = 69;
constexpr int kLastBand = 13;
constexpr int kLevelsPerBand = 5;
constexpr int kFirstLongRunLevel = 6;
}  // namespace

int previousBossLevel(std::span<const int> bossLevels, int n) {
  int previous = 1;
  for (int boss : bossLevels) {
    // Stopping here relies on an ascending table: with 5, 10, 15 and n = 10 the loop keeps 5 and
    // leaves at 10.
    if (boss >= n) break;
    previous = boss;
  }
  return previous;
}

int nextBossLevel(std::span<const int> bossLevels, int n, int totalLevels) {
  auto it = std::ranges::find_if(bossLevels, [n](int boss) { return boss > n; });
  return it == bossLevels.end() ? totalLevels : *it;
}

std::optional<std::size_t> bossPosition(std::span<const int> bossLevels, int n) {
  auto it = std::ranges::find(bossLevels, n);
  if (it == bossLevels.end()) return std::nullopt;
  return static_cast<std::size_t>(it - bossLevels.begin());
}

float spanFill(int n, int from, int to) {
  if (to == from) return 0;
  // The casts come before the division to keep the fraction: n = 7 between 5 and 10 gives 0.4, not
  // 0.
  return static_cast<float>(n - from) / static_cast<float>(to - from);
}

int wrappedLevel(int levelnum, int totalLevels) { return levelnum > totalLevels ? 1 : levelnum; }

std::string stripText(int count) { return std::to_string(count) + "/5"; }

std::string runText(int n, int from, int to) { return std::to_string(n - from) + "/" + std::to_string(to - from); }

int stepsInRun(int level) { return level < kFirstLongRunLevel ? 4 : 5; }

int seededStep(int seed, int steps) { return steps == 0 ? 0 : seed % steps; }

std::optional<int> spriteBand(int level) {
  if (level > kLastBandedLevel) return std::nullopt;
  // Level 69 gives 1 + 13 = 14, which the clamp lowers to 13; negative levels are raised to 1.
  return std::clamp(1 + level / kLevelsPerBand, 1, kLastBand);
}

std::string stepText(int step, int steps) { return std::to_string(step) + "/" + std::to_string(steps); }

}  // namespace level_progress
