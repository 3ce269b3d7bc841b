#pragma once
// The still part of the picture: the table, the felt board plate and the holes in it. Nothing
// in it moves during a level, so the screen keeps it drawn and only redraws it when its key
// (everything it is drawn from) changes.
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/placement.h"

namespace pf {

class Surface;

struct BackdropHole {
  Vec2 center;   ///< output pixels
  float radius;  ///< output pixels
};

struct Backdrop {
  /// Output size and where the game's screen sits in it.
  Vec2 output;
  Letterbox box;
  /// The plate: its rectangle in the board's local plane and that plane's placement.
  bool hasPlate = false;
  Affine2 plateAt;
  Vec2 plateMin, plateMax;
  std::vector<BackdropHole> holes;

  /// Changes whenever anything above does (to a hundredth of a pixel).
  std::uint64_t key() const;
};

/// Draws it into the surface's batch (the caller flushes).
void drawBackdrop(Surface& surface, const Backdrop& backdrop);

}  // namespace pf
