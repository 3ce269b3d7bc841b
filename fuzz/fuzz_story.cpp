// Story scenes, read for every story mode: problems or a stage, never a crash.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/level/level_file.h"
#include "puzzle/level/story_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const char* const kModes[] = {"Tiger", "BirdsCats", "Elephant", "Wednesday", "Pig", "Kingkong", "KingKong1", "Dogs"};
  // Says yes to two names only, so the text under test can draw either answer.
  auto levelHas = [](const std::string& name) { return name == "Board" || name == "Hand"; };
  // The same bytes are read once for each mode, with a fresh list of problems, so what one mode
  // reports is not checked again under the next.
  for (const char* mode : kModes) {
    std::vector<level::Problem> problems;
    (void)level::parseStory(text, "stories/fuzz.json", mode, problems, levelHas);
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    for (const auto& p : problems)
      if (p.where.rfind("stories/fuzz.json", 0) != 0) __builtin_trap();
  }
  return 0;
}
