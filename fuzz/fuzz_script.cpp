// Headless scripts: every text is either commands within the documented ceilings or one error
// naming a line, never a crash.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <variant>

#include "platform/harness/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  pf::ParsedScript parsed = pf::parseScript(text, "fuzz");
  if (!parsed.ok()) {
    // Lines are numbered from 1, and a refused script hands back no commands, so a caller can
    // never run the first half of a broken one.
    if (parsed.error->line < 1 || !parsed.commands.empty()) __builtin_trap();
    return 0;
  }
  for (const pf::ScriptCommand& c : parsed.commands) {
    // get_if gives null for the other kinds of command, so each test applies to its own kind. Both
    // 0 and kLongestWaitFrames itself pass.
    if (auto* w = std::get_if<pf::script::Wait>(&c.args); w && (w->frames < 0 || w->frames > pf::kLongestWaitFrames))
      __builtin_trap();
    if (auto* t = std::get_if<pf::script::Tap>(&c.args); t && (!std::isfinite(t->at.x) || !std::isfinite(t->at.y)))
      __builtin_trap();
    // Written as !(seconds >= 0) because a NaN fails that comparison and traps; seconds < 0 would
    // let it through.
    if (auto* d = std::get_if<pf::script::Drag>(&c.args);
        d && (!std::isfinite(d->from.x) || !std::isfinite(d->from.y) || !std::isfinite(d->to.x) ||
              !std::isfinite(d->to.y) || !(d->seconds >= 0)))
      __builtin_trap();
  }
  return 0;
}
