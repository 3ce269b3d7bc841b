#pragma once
// The still part of the picture: the table, the felt board plate and the holes in it, drawn by
// the backdrop painter from the "board" and "hole" meshes. Nothing in it moves during a level,
// so the screen keeps it drawn and only redraws it when its key (everything it is drawn from)
// changes.
#include <cstdint>
#include <vector>

#include "art/art_namespace.h"
#include "platform/math/vec.h"
#include "platform/render/painters.h"
#include "platform/render/placement.h"

namespace pf {
class Surface;
}  // namespace pf

namespace boltfall::art {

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
  /// Changes whenever the table under the plate does: the output size and the letterbox only.
  std::uint64_t tableKey() const;
};

/// Draws it over the whole output, the plate into the surface's batch (the caller flushes).
void drawBackdrop(Surface& surface, const Backdrop& backdrop);

/// Board units.
inline constexpr float kHoleRadius = 0.26f;
inline constexpr float kPlateMargin = 0.75f;
/// Every board is at least this large, so that levels look alike; the camera the board sets up
/// shows it whole on a phone-shaped screen, with room above for the counters and below for the
/// catch zone and the buttons.
inline constexpr Vec2 kPlateMin{-3.1f, -3.3f}, kPlateMax{3.1f, 4.3f};

/// The plate of a board, in the board's local units.
struct PlateExtent {
  Vec2 min, max;
};

/// The plate under a level: a fixed size that every level fits, grown where a level's content
/// (its holes, pieces, bolts, keys and locks where they start, in the board's local units, from
/// `contentMin` to `contentMax`) comes nearer its edge than a margin.
PlateExtent plateAround(Vec2 contentMin, Vec2 contentMax, bool hasContent);

/// The backdrop painter of a level: the table, and under the first "board" mesh its plate, sized
/// once per board to where the level starts out, with every visible "hole" in it. Shadows fall
/// on the board's face.
class BoardBackdrop final : public BackdropPainter {
 public:
  std::uint64_t prepare(const BackdropScene& scene) override;
  void draw(Surface& surface) override;
  std::optional<float> shadowPlane() const override { return shadowPlane_; }
  Rgba8 barsColor() const override;

 private:
  Backdrop backdrop_;
  std::optional<float> shadowPlane_;
  // The plate of the board last drawn (boards are sized once, when first seen).
  std::uint64_t plateBoard_ = 0;
  PlateExtent plate_;
};

}  // namespace boltfall::art
