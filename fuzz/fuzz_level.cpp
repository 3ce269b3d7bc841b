// Level files: any bytes are read into problems or a level, never a crash, and a level that is
// accepted can be expanded into its scene.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/level/level_file.h"
#include "puzzle/level/level_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<level::Problem> problems;
  auto lvl = level::parseLevel(text, "levels/fuzz.json", problems);
  for (const auto& p : problems)
    if (p.where.rfind("levels/fuzz.json", 0) != 0) __builtin_trap();  // every problem names the file
  if (lvl && !level::refusesLevel(problems)) (void)level::buildLevelScene(*lvl, "Fuzz");
  return 0;
}
