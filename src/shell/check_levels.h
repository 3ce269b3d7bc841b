#pragma once
// `boltfall check-levels`: every level of the build is read for the mistakes a level author makes,
// then played headless through its stored solution with real taps; it must be won before its
// countdown (15 s a piece plus 30 s) runs out.
#include <filesystem>
#include <iosfwd>

namespace boltfall {

/// Checks every level; prints one line a level (and the problems found) to `out`. Returns 0 when
/// every level passes, 1 otherwise.
int checkLevels(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace boltfall
