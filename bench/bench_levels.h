#pragma once
// The shipped levels as the benchmarks play them: which build index holds which level, which are
// story levels, how many pieces each has, an engine started on one of them, and the CPU clock of
// the calling thread (other work on the machine does not count against a frame).
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_data_dir.h"
#include "platform/engine.h"
#include "platform/scene/scene_manager.h"
#include "puzzle/GameManager.h"
#include "puzzle/level/level_source.h"
#include "app/game.h"

namespace bench {

/// Seconds of CPU this thread has used.
inline double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct LevelEntry {
  int buildIndex = 0;
  int number = 0;  // level N is at build index N + 1
  bool story = false;
  int pieces = 0;
};

inline pf::EngineConfig configFor(const std::filesystem::path& data) {
  pf::EngineConfig config;
  config.headless = true;
  config.dataDir = data;
  config.contentDir = boltfall::defaultContentDir();
  config.echoLog = false;
  return config;
}

/// Every level of the build, in build order.
inline const std::vector<LevelEntry>& shippedLevels() {
  static const std::vector<LevelEntry> levels = [] {
    std::vector<LevelEntry> out;
    BenchDataDir dir("boltfall-bench-levels");
    const std::filesystem::path content = boltfall::defaultContentDir();
    pf::Engine engine(configFor(dir.path));
    if (!engine.scenes().loadBuildList(content)) return out;
    for (int i = 0; i < engine.scenes().sceneCount(); ++i) {
      const std::string entry = engine.scenes().scenePath(i);
      if (!level::isLevelEntry(entry)) continue;
      std::vector<level::Problem> problems;
      auto lvl = level::loadLevel(content, entry, problems);
      if (!lvl) continue;
      out.push_back({i, i - 1, lvl->stage.has_value(), static_cast<int>(lvl->pieces.size())});
    }
    return out;
  }();
  return levels;
}

/// The ordinary (not story) levels with the most pieces, most first.
inline std::vector<LevelEntry> largestBoards(std::size_t count) {
  std::vector<LevelEntry> boards;
  for (const LevelEntry& l : shippedLevels())
    if (!l.story) boards.push_back(l);
  std::stable_sort(boards.begin(), boards.end(), [](const LevelEntry& a, const LevelEntry& b) { return a.pieces > b.pieces; });
  if (boards.size() > count) boards.resize(count);
  return boards;
}

/// An engine playing one level from its first frame, with a data folder of its own.
struct PlayedLevel {
  BenchDataDir dir{"boltfall-bench-play"};
  std::unique_ptr<pf::Engine> engine;
  bool started = false;
  explicit PlayedLevel(int buildIndex) : engine(std::make_unique<pf::Engine>(configFor(dir.path))) {
    started = boltfall::startGame(*engine, buildIndex);
  }
};

/// The median and the 99th percentile of a set of frame times.
struct Spread {
  double median = 0, p99 = 0, worst = 0;
};
inline Spread spreadOf(std::vector<double> v) {
  Spread s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.median = v[v.size() / 2];
  s.p99 = v[std::min(v.size() - 1, static_cast<std::size_t>(static_cast<double>(v.size()) * 0.99))];
  s.worst = v.back();
  return s;
}

}  // namespace bench
