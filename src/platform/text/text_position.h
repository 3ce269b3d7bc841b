#pragma once
// Where a byte of a text file is, as an author finds it in an editor.
#include <cstddef>
#include <string>
#include <string_view>

namespace pf {

/// "line L, column C" (both from 1) of the byte at `offset` in `text`.
std::string lineAndColumn(std::string_view text, std::size_t offset);

}  // namespace pf
