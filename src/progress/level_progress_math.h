#pragma once
// The arithmetic of the two progress displays, apart from the pictures and labels they drive:
// where a level sits between the boss levels, the fill of a bar over a span of levels, and the
// steps and picture band of the stepped bar.
#include <optional>
#include <span>
#include <string>

namespace level_progress {

/// The boss level a run towards level `n` starts from: the last entry of `bossLevels` below `n`,
/// scanning in order and stopping at the first entry that is `n` or more; 1 when the first entry
/// already is (or the table is empty).
int previousBossLevel(std::span<const int> bossLevels, int n);

/// The first entry of `bossLevels` above `n`; `totalLevels` when there is none.
int nextBossLevel(std::span<const int> bossLevels, int n, int totalLevels);

/// Position of `n` in `bossLevels` (the first equal entry), or nothing when `n` is no boss level.
std::optional<std::size_t> bossPosition(std::span<const int> bossLevels, int n);

/// How full a bar from level `from` to level `to` is at level `n`: (n - from) / (to - from),
/// unclamped (a level past `to` overfills, one before `from` goes negative). A span of no length
/// gives 0, an empty bar, rather than a fill that is not a number.
float spanFill(int n, int from, int to);

/// The level a level-complete display shows for `levelnum`: itself, or 1 past `totalLevels`.
int wrappedLevel(int levelnum, int totalLevels);

/// The strip's label: `count` followed by "/5" (the strip's runs are five levels long).
std::string stripText(int count);

/// The road to the boss's label: the player's place in the run from boss level `from` to boss
/// level `to` at level `n`, "(n - from)/(to - from)", the same numbers the bar's fill shows.
std::string runText(int n, int from, int to);

/// Steps in a run of the stepped bar at `level`: 4 below level 6, 5 from there on.
int stepsInRun(int level);

/// The step a scene starts on: `seed` modulo the run's steps (truncating, as integer division
/// does, so a negative seed gives a negative step).
int seededStep(int seed, int steps);

/// The picture band of `level`: 1 up to level 4, then 1 + level / 5 up to 13 (levels 60 to 69);
/// nothing from level 70 on.
std::optional<int> spriteBand(int level);

/// The stepped bar's label, "step/steps".
std::string stepText(int step, int steps);

}  // namespace level_progress
