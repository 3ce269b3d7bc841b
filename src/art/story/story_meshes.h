#pragma once
// The drawings of the story stage beside the board, by mesh name: the ground, the hills behind,
// the cage and its door, chains, a sleeper's letters, and the characters (animals, people, the
// giant ape). The frame drawer sorts them with everything else far to near; a cage is drawn in
// two halves, so what stands inside it shows between its back bars and its front bars.
#include "art/art_namespace.h"
#include "platform/render/painters.h"

namespace pf {
class MeshRenderer;
class SceneView;
struct WorldPaint;
}  // namespace pf

namespace boltfall::art {

/// Registers every story drawing under its mesh names.
void registerStoryPainters(Painters& painters);

// The drawers, one per file.
void drawGround(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawHills(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
/// Whether the hills, drawn this frame, paint every pixel of the output opaquely.
bool hillsCover(const SceneView& view, const MeshRenderer& renderer, Vec2 output);
void drawTree(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawBush(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawCage(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawCageDoor(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawChain(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawSleep(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawPerson(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawAnimal(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawWinged(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
void drawApe(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);

}  // namespace boltfall::art
