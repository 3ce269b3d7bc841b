#pragma once
// The stored counters the game adds to: the wallet ("Coins", "CoinCollected") and the level
// numbers ("Level", "levelnumber"). They saturate at their ceilings and never go below 0, on
// every read and every write, so no sum wraps and no damaged or edited store hands the game a
// negative wallet or a level past any build index. Other integer keys are read as they are.
#include <cstdint>
#include <string_view>

namespace counters {

/// The wallet's ceiling: nine digits, so that doubling a level's coins still fits an int.
inline constexpr int kMostCoins = 999'999'999;
/// The level numbers' ceiling: far past the last level, far from an int's end.
inline constexpr int kHighestLevel = 1'000'000;

/// The range a key is kept in: [0, its ceiling] for the counters above; nothing for other keys.
bool isCounter(std::string_view key);
int ceilingOf(std::string_view key);

/// The stored value, within the key's range; `fallback` when absent (or not a number).
int read(std::string_view key, int fallback = 0);
/// Stores `value` brought within the key's range; returns what was stored.
int write(std::string_view key, std::int64_t value);
/// Adds `delta` (may be negative), saturating at the key's ends; returns the new value.
int add(std::string_view key, std::int64_t delta, int fallback = 0);

/// At start-up: a stored counter out of its range (a negative wallet, an edited level) is
/// warned about and stored within it.
void normalizeStored();

}  // namespace counters
