#pragma once
// `boltfall check-levels`: every level of the build (and a story level's story scene) is read for
// the mistakes a level author makes, then played headless through its stored solution with real
// taps; it must be won before its countdown (15 s a piece plus 30 s) runs out. A story level is
// played once its camera has reached the board, and must then play its ending through to the win
// within the same countdown.
#include <filesystem>
#include <iosfwd>

namespace boltfall {

/// Checks every level; prints one line a level (and the problems found) to `out`. Returns 0 when
/// every level passes, 1 otherwise.
int checkLevels(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace boltfall
