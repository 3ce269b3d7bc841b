#pragma once
// `boltfall check-levels`: every level of the build (and a story level's story scene) is read for
// the mistakes a level author makes, then played headless through its stored solution with real
// taps; it must be won before its countdown (15 s a piece plus 30 s) runs out. A story level is
// played once its camera has reached the board, and must then play its ending through to the win
// within the same countdown. Left alone for 10 s, a level must not play itself: no key taken, no
// lock opened, no piece fallen, no coin paid. The solver then proves each level over the real
// board: a line it finds wins with time to spare, and where the rules ask, no dead end can be
// reached.
#include <filesystem>
#include <iosfwd>
#include <vector>

#include "app/level_proof.h"

namespace boltfall {

/// Checks every level; prints one line a level (and the problems found) to `out`. Returns 0 when
/// every level passes, 1 otherwise.
int checkLevels(const std::filesystem::path& contentDir, std::ostream& out, const ProofRules& rules = {}, int jobs = 3);

/// The same checks for level files outside the build (each played where the build's first level
/// is; a story file is found in `contentDir`), proved under the rules of level `asLevel` of the
/// set (0: as no level of it, so no dead-end rule).
int checkLevelFiles(const std::filesystem::path& contentDir, const std::vector<std::filesystem::path>& files,
                    std::ostream& out, const ProofRules& rules = {}, int jobs = 3, int asLevel = 0);

}  // namespace boltfall
