#pragma once
// What every story character's drawing starts from: its billboard (billboard.h), its pose this
// frame (character_pose.h), its colours and fade, the kept picture while it stands still, and
// the soft shadow at its feet.
#include <optional>

#include "art/story/billboard.h"
#include "art/story/character_pose.h"
#include "platform/math/vec.h"
#include "platform/render/kept_drawing.h"

namespace pf {
class MeshRenderer;
struct WorldPaint;
}  // namespace pf

namespace boltfall::art {

class CharacterFrame {
 public:
  /// Prepares `renderer`'s character, whose drawing stays inside the box from `boxMin` to
  /// `boxMax` in its own plane whatever the pose (units before its scale). `height`: its
  /// standing height, which sets the width of its outline.
  CharacterFrame(WorldPaint& paint, const MeshRenderer& renderer, Vec2 boxMin, Vec2 boxMax, float height);
  CharacterFrame(const CharacterFrame&) = delete;
  CharacterFrame& operator=(const CharacterFrame&) = delete;

  /// Nothing to draw: behind the camera, too small to see, or laid from its kept picture.
  bool skip() const { return skip_; }
  const Billboard& board() const { return board_; }
  const BodyPose& pose() const { return pose_; }
  float alpha() const { return alpha_; }
  /// The outline's width in output pixels.
  float inkPixels() const { return ink_; }
  /// The renderer's colour when it asks for one (not white), else `natural`.
  Color main(Color natural) const;

  /// A soft shadow on the ground under the feet, `halfWidth` units to each side of `center`
  /// (units along the character's forward direction), shrinking as the figure rises by `lift`
  /// units. Nothing while it flies of its own accord.
  void shadow(float halfWidth, float center = 0, float lift = 0) const;

 private:
  WorldPaint& paint_;
  const MeshRenderer& renderer_;
  Billboard board_;
  BodyPose pose_;
  float alpha_ = 1;
  float ink_ = 1;
  bool skip_ = false;
  std::optional<KeptDrawing> kept_;
};

}  // namespace boltfall::art
