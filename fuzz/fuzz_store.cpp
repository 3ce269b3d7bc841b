// The preference store: any bytes on disk open into a store (damage set aside), the store writes
// itself back, and what is read back is what was written.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/trace/trace.h"

namespace {

const std::filesystem::path& folder() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "boltfall-fuzz-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder(), ec);
    });
    return std::filesystem::path(pattern);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = folder() / "prefs.json";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder(), ec)) std::filesystem::remove(entry.path(), ec);
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  pf::Log log;
  log.setEcho(false);
  pf::Trace trace;
  std::string first;
  {
    pf::Prefs prefs(log, trace);
    prefs.open(file);
    // What the game does with its counters, on whatever was read.
    prefs.setInt("Coins", prefs.getInt("Coins", 0));
    (void)prefs.getString("NextClaimTime");
    prefs.flush();
    first = prefs.snapshotJson();
  }
  pf::Prefs again(log, trace);
  again.open(file);
  if (again.snapshotJson() != first) __builtin_trap();  // the store reads back as it was written
  return 0;
}
