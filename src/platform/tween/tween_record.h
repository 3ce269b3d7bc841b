#pragma once
// What the tween runner keeps for one tween. Private to Tweens and its handle.
#include <cstdint>
#include <functional>

#include "platform/math/vec.h"
#include "platform/scene/entity.h"
#include "platform/time/ticks.h"
#include "platform/timing/frame_stamp.h"
#include "platform/tween/axis.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace pf {

namespace detail {

enum class TweenKind : std::uint8_t {
  Position,       // world position
  LocalPosition,  // local position
  AxisPosition,   // one axis of the world or local position
  RotateBy,       // local euler angles added to the start rotation
  Rotation,       // world or local rotation, the shortest way
  Scale,          // local scale
  Jump,           // world position, with arcs upwards
  Value,          // a float through a getter and a setter
  Colour,         // a colour through a getter and a setter
};

struct TweenRecord {
  std::uint64_t id = 0;
  InstanceId owner = 0;  // the target; the tween dies with it
  TweenKind kind = TweenKind::Value;
  Axis axis = Axis::X;
  Space space = Space::World;
  Ease ease = Ease::Default;
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  bool started = false;  // the delay is over and `from` has been read
  bool dead = false;     // finished, killed or its target gone; removed after the frame's pass
  int loops = 1;         // loops in all; -1 forever
  std::int64_t loop = 0;  // loops finished so far
  std::uint64_t bornFrame = kNoFrame;  // the tween does not move on the frame it was made
  Ticks delay = 0;
  Ticks duration = 0;
  Ticks elapsed = 0;  // within the delay until started, then within the current loop
  // Start and end values: x, y, z (and w) of a position, scale or rotation, r, g, b, a of a
  // colour, [0] of a float. For RotateBy, `to` holds the euler angles to add, in degrees.
  float from[4] = {0, 0, 0, 0};
  float to[4] = {0, 0, 0, 0};
  float jumpPower = 0;  // metres
  int numJumps = 1;
  std::function<float()> getValue;
  std::function<void(float)> setValue;
  std::function<Color()> getColor;
  std::function<void(Color)> setColor;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
};

}  // namespace detail
}  // namespace pf
