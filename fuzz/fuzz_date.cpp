// Stored dates: a text reads back as the moment it names and writes out as the same text; any
// moment, even one that is not a number, formats into the text form.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/time/date_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (auto t = pf::parseDateTime(text, &why)) {
    // "-00:00" (UTC, by a writer that does not know its offset) is written back as "+00:00".
    std::string same(text);
    if (same.ends_with("-00:00")) same.replace(same.size() - 6, 1, "+");
    if (pf::formatDateTime(*t) != same) __builtin_trap();
    if (pf::parseDateTime(pf::formatDateTime(*t)) != t) __builtin_trap();
  } else if (why.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  if (size >= sizeof(double) + sizeof(std::int32_t)) {
    double seconds;
    std::int32_t offset;
    std::memcpy(&seconds, data, sizeof seconds);
    std::memcpy(&offset, data + sizeof seconds, sizeof offset);
    const std::string a = pf::formatDateTime(pf::dateTimeAtOffset(seconds, offset % 86400));
    if (!pf::parseDateTime(a)) __builtin_trap();
    const std::string b = pf::formatDateTime(pf::localDateTime(seconds));
    if (!pf::parseDateTime(b)) __builtin_trap();
  }
  return 0;
}
