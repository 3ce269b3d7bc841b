#pragma once
// `boltfall check-levels`: every level of the build (and a story level's story scene) is read for
// the mistakes a level author makes, then played headless through its stored solution with real
// taps; it must be won before its countdown (15 s a piece plus 30 s) runs out. A story level is
// played once its camera has reached the board, and must then play its ending through to the win
// within the same countdown. Left alone for 10 s, a level must not play itself: no key taken, no
// lock opened, no piece fallen, no coin paid.
#include <filesystem>
#include <iosfwd>
#include <vector>

namespace boltfall {

/// Checks every level; prints one line a level (and the problems found) to `out`. Returns 0 when
/// every level passes, 1 otherwise.
int checkLevels(const std::filesystem::path& contentDir, std::ostream& out);

/// The same checks for level files outside the build (each played where the build's first level
/// is; a story file is found in `contentDir`).
int checkLevelFiles(const std::filesystem::path& contentDir, const std::vector<std::filesystem::path>& files,
                    std::ostream& out);

}  // namespace boltfall
