/*
 * Keeps the stored counters in range whichever way they are used. Reads, writes and additions all
 * pass through within, which holds a counter between 0 and its ceiling and any other key to the
 * range of int. Reading corrects only the returned value; normalizeStored also repairs the store.
 */
#include "progress/counters.h"

#include <algorithm>
#include <limits>

#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "progress/PrefKeys.h"

namespace counters {

namespace {
// A key added here gets the floor of 0 and the repair in normalizeStored, but needs its own branch
// in ceilingOf to get a ceiling below the int maximum.
constexpr std::string_view kCounters[] = {PrefKeys::Coins, PrefKeys::CoinCollected, PrefKeys::Level,
                                          PrefKeys::levelnumber};

std::int64_t within(std::string_view key, std::int64_t value) {
  if (!isCounter(key)) {
    return std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  }
  return std::clamp<std::int64_t>(value, 0, ceilingOf(key));
}
}  // namespace

bool isCounter(std::string_view key) { return std::ranges::find(kCounters, key) != std::end(kCounters); }

int ceilingOf(std::string_view key) {
  if (key == PrefKeys::Coins || key == PrefKeys::CoinCollected) return kMostCoins;
  if (key == PrefKeys::Level || key == PrefKeys::levelnumber) return kHighestLevel;
  return std::numeric_limits<int>::max();
}

int read(std::string_view key, int fallback) {
  return static_cast<int>(within(key, pf::prefs().getInt(key, fallback)));
}

int write(std::string_view key, std::int64_t value) {
  const int stored = static_cast<int>(within(key, value));
  pf::prefs().setInt(key, stored);
  return stored;
}

// The old value is clamped before the sum: a wallet stored as -50 reads as 0, so adding 10 gives
// 10, not -40.
int add(std::string_view key, std::int64_t delta, int fallback) {
  return write(key, std::int64_t{read(key, fallback)} + delta);
}

void normalizeStored() {
  auto& prefs = pf::prefs();
  for (std::string_view key : kCounters) {
    // Absent, or a text (getInt warns about that when the game reads it).
    if (!prefs.hasKey(key) || prefs.getString(key, "\x01") != "\x01") continue;
    // Fetched raw, because read would return the clamped value and hide the difference.
    const int stored = prefs.getInt(key, 0);
    const int kept = static_cast<int>(within(key, stored));
    if (kept == stored) continue;
    pf::log().warning("prefs: '{}' holds {}, outside 0 to {}; stored as {}", key, stored, ceilingOf(key), kept);
    prefs.setInt(key, kept);
  }
}

}  // namespace counters
