#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/engine.h"

namespace boltfall {

/// A data folder of its own for one headless play (a replay, a search, a report's worker),
/// made under the system's temporary folder and removed with everything in it afterwards:
/// the player's own store is never touched. `path()` is empty when the folder could not be made.
class ScratchDir {
 public:
  explicit ScratchDir(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  /// How a tool plays the game in this folder: headless, the given content, the log kept to
  /// the trace rather than echoed.
  pf::EngineConfig headlessConfig(const std::filesystem::path& contentDir) const {
    pf::EngineConfig config;
    config.headless = true;
    config.dataDir = path_;
    config.contentDir = contentDir;
    config.echoLog = false;
    return config;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace boltfall
