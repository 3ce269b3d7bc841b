#pragma once
// The `solve` subcommand: which levels, how to print them.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/solve_level.h"

namespace boltfall {

struct SolveCommand {
  /// "4", "3-9" or a level file; empty: every level of the build.
  std::vector<std::string> levels;
  bool json = false;
  /// Each build level as level-report measures it (a capped full search, then a bounded proof).
  bool forReport = false;
  SolveOptions options;
};

/// Solves and prints; 0 when every level asked for is winnable, 1 otherwise, 2 for bad arguments.
int runSolve(const std::filesystem::path& contentDir, const SolveCommand& command, std::ostream& out, std::ostream& err);

/// The numbers of the levels in the build's scene list.
int buildLevelCount(const std::filesystem::path& contentDir);

}  // namespace boltfall
