#pragma once
// UTF-8 checks for texts that end up in JSON files, which cannot carry arbitrary bytes.
#include <string>
#include <string_view>

namespace pf {

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
/// U+10FFFF), the same rule the JSON reader applies.
bool isValidUtf8(std::string_view text);

/// `text` with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string repairUtf8(std::string_view text);

}  // namespace pf
