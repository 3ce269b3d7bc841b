#pragma once
// A scratch data folder for one benchmark run (the engine keeps its store and logs there), removed
// when it goes. When no folder can be made the system's temporary folder is used as it is.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

struct BenchDataDir {
  std::filesystem::path path;
  bool owned = false;

  explicit BenchDataDir(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    owned = mkdtemp(pattern.data()) != nullptr;
    path = owned ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
  }
  ~BenchDataDir() {
    std::error_code ec;
    if (owned) std::filesystem::remove_all(path, ec);
  }
  BenchDataDir(const BenchDataDir&) = delete;
  BenchDataDir& operator=(const BenchDataDir&) = delete;
};
