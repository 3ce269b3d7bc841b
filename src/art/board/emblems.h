#pragma once
// Drawings the board and the interface share: the coin, the star, the padlock, the bolt head.
#include <vector>

#include "art/art_namespace.h"
#include "platform/math/vec.h"
#include "platform/render/placement.h"
#include "platform/render/rgba.h"

namespace pf {
class Surface;
}  // namespace pf

namespace boltfall::art {

/// The ten corners of a five-pointed star around `center` (output pixels, first point straight
/// up), outer radius `radius`, inner corners at `inner` times it.
std::vector<Vec2> starPoints(Vec2 center, float radius, float inner = 0.45f);

/// A gold coin of `radius` pixels in `gold`, faded by `alpha`.
void drawCoinFace(Surface& surface, Vec2 center, float radius, Color gold, float alpha);

/// A padlock in a local plane: body from (-0.27, -0.3) to (0.27, 0.06), shackle up to y 0.25.
void drawPadlock(Surface& surface, const Affine2& at, Color body, float alpha);

/// A brass bolt head of `radius` pixels: rim, lit face, cross slot turned by `angleRadians`.
/// White `tint` keeps the brass.
void drawBoltHead(Surface& surface, Vec2 center, float radius, float angleRadians, Color tint, float alpha);

}  // namespace boltfall::art
