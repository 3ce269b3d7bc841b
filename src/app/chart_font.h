#pragma once
// A small pixel font for charts the tools draw: 5 x 7 glyphs of capitals, digits and a few signs.
#include <cstdint>

namespace boltfall {

/// Rows of the glyph from the top, bit 4 the leftmost pixel; nullptr for a character it lacks
/// (drawn as a space).
const std::uint8_t* chartGlyph(char c);

}  // namespace boltfall
