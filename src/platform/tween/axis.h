#pragma once
// Which coordinate a tween drives, and in whose space.
namespace pf {

/// One axis of a position.
enum class Axis { X, Y, Z };
/// World space is the scene's; local space is the parent's.
enum class Space { World, Local };

}  // namespace pf
