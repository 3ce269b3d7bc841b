#include "platform/prefs/utf8.h"

namespace pf {

namespace {

bool continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// Length of the well-formed sequence at the start of `s`, 0 when its first byte starts none.
std::size_t sequenceLength(std::string_view s) {
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = at(0);
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return s.size() >= 2 && continuation(at(1)) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (s.size() < 3) return 0;
    unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;  // E0 below A0 is overlong
    unsigned char hi = c == 0xED ? 0x9F : 0xBF;  // ED above 9F is a surrogate
    return at(1) >= lo && at(1) <= hi && continuation(at(2)) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (s.size() < 4) return 0;
    unsigned char lo = c == 0xF0 ? 0x90 : 0x80;  // F0 below 90 is overlong
    unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;  // F4 above 8F is past U+10FFFF
    return at(1) >= lo && at(1) <= hi && continuation(at(2)) && continuation(at(3)) ? 4 : 0;
  }
  return 0;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  while (!text.empty()) {
    std::size_t n = sequenceLength(text);
    if (n == 0) return false;
    text.remove_prefix(n);
  }
  return true;
}

std::string repairUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    std::size_t n = sequenceLength(text);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      n = 1;
    } else {
      out.append(text.substr(0, n));
    }
    text.remove_prefix(n);
  }
  return out;
}

}  // namespace pf
