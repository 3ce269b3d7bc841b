#pragma once
// The interface's icons: boosters (freeze, unscrew, undo), the lock, and the settings switches
// (sound, music, vibration; each "-on" and "-off").
#include <string_view>

#include "art/art_namespace.h"
#include "platform/math/vec.h"
#include "platform/render/picture_style.h"

namespace pf {
class Surface;
}  // namespace pf

namespace boltfall::art {

bool isKnownIcon(std::string_view name);

/// Draws icon `name` centred on `center` in a square `size` pixels wide. False: no such icon.
bool drawIcon(Surface& surface, std::string_view name, Vec2 center, float size, const PictureStyle& style);

}  // namespace boltfall::art
