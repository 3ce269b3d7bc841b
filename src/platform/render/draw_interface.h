#pragma once
// The interface canvas over the world: every active element with a rectangle, by layer
// (ui_layer.h) and then in creation order (parents before children), pictures before the text of
// the same element.
#include <set>
#include <string>

#include "platform/math/vec.h"
#include "platform/render/placement.h"

namespace pf {

class Log;
class Painters;
class StillKeeper;
class Surface;
class World;

/// `gameSize` is the game's screen in game pixels and `box` where it sits in the output. Pictures
/// are drawn by their painters in `painters`; a name with none is logged once (into `warned`) and
/// drawn as a plain rounded box.
void drawInterface(Surface& surface, const World& world, const Painters& painters, Vec2 gameSize, const Letterbox& box, StillKeeper& keeper,
                   Log& log, std::set<std::string>& warned);

}  // namespace pf
