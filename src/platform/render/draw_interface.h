#pragma once
// The interface canvas over the world: every active element with a rectangle, by layer
// (ui_layer.h) and then in creation order (parents before children), pictures before the text of
// the same element. The elements of a background canvas (background_canvas.h) are drawn in a pass
// of their own, before the world.
#include <set>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/placement.h"

namespace pf {

class Camera;
class Log;
class Object;
class Painters;
class StillKeeper;
class Surface;
class World;

/// Which elements one pass draws.
enum class InterfacePass {
  /// Those of the background canvases that `camera` draws, before the world.
  BehindWorld,
  /// All the others, over the world.
  OverWorld,
};

/// `gameSize` is the game's screen in game pixels and `box` where it sits in the output. Pictures
/// are drawn by their painters in `painters`; a name with none is logged once (into `warned`) and
/// drawn as a plain rounded box. `camera` is the one drawing the frame (null when none does).
/// `order`: interfaceOrder(world) worked out already this frame, for a frame drawing both passes
/// of an unchanged world (null: worked out here).
void drawInterface(Surface& surface, const World& world, const Painters& painters, Vec2 gameSize, const Letterbox& box, StillKeeper& keeper,
                   Log& log, std::set<std::string>& warned, InterfacePass pass = InterfacePass::OverWorld,
                   const Camera* camera = nullptr, const std::vector<Object*>* order = nullptr);

}  // namespace pf
