#pragma once
// The drawings of the story stage beside the board, by mesh name: the ground, the hills behind,
// the cage and its door, chains, a sleeper's letters, and the characters (animals, people, the
// giant ape). The frame drawer sorts them with everything else far to near; a cage is drawn in
// two halves, so what stands inside it shows between its back bars and its front bars.
#include <string_view>

#include "platform/math/vec.h"

namespace pf {

class MeshRenderer;
struct WorldPaint;

/// Which part of a story drawing one pass draws.
enum class StoryPart {
  Whole,
  /// The half of a cage away from the camera (drawn before what stands inside).
  Back,
  /// The half nearer the camera (drawn after).
  Front,
};

using StoryDrawer = void (*)(WorldPaint& paint, const MeshRenderer& renderer, StoryPart part);

struct StoryMesh {
  std::string_view name;
  StoryDrawer draw = nullptr;
  /// Split in a back and a front half: the local z (units before the object's scale) of the
  /// points whose depths sort each half (the back half at +splitZ, the front half at -splitZ).
  /// 0: drawn whole, sorted by the object's origin.
  float splitZ = 0;
  /// Lies under everything else that stands on the stage (the ground, the far hills): drawn
  /// before every other thing of the world, far to near among its kind.
  bool underlay = false;
};

/// The story drawing named `mesh`, or null when it is none of them.
const StoryMesh* storyMesh(std::string_view mesh);

// The drawers, one per file.
void drawGround(WorldPaint& paint, const MeshRenderer& renderer, StoryPart part);
void drawHills(WorldPaint& paint, const MeshRenderer& renderer, StoryPart part);
void drawTree(WorldPaint& paint, const MeshRenderer& renderer, StoryPart part);
void drawBush(WorldPaint& paint, const MeshRenderer& renderer, StoryPart part);
void drawCage(WorldPaint& paint, const MeshRenderer& renderer, StoryPart part);
void drawCageDoor(WorldPaint& paint, const MeshRenderer& renderer, StoryPart part);
void drawChain(WorldPaint& paint, const MeshRenderer& renderer, StoryPart part);
void drawSleep(WorldPaint& paint, const MeshRenderer& renderer, StoryPart part);
void drawPerson(WorldPaint& paint, const MeshRenderer& renderer, StoryPart part);
void drawAnimal(WorldPaint& paint, const MeshRenderer& renderer, StoryPart part);
void drawWinged(WorldPaint& paint, const MeshRenderer& renderer, StoryPart part);
void drawApe(WorldPaint& paint, const MeshRenderer& renderer, StoryPart part);

}  // namespace pf
