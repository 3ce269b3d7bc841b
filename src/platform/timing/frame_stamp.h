#pragma once
// Frame stamps of tweens, delayed calls and routines: whatever is made during frame f starts
// counting time on frame f + 1, wherever in frame f it was made (before or after its runner's
// pass), so the same script gives the same frame numbers whichever step it runs in.
#include <cstdint>

#include "platform/time/time.h"

namespace pf::detail {

/// The stamp of something made before its runner has seen any frame.
inline constexpr std::uint64_t kNoFrame = ~std::uint64_t{0};

/// The stamp for something made now: the frame of `clock` (the runner's last seen clock, which
/// is the engine's own and already shows the current frame), or kNoFrame before there was one.
inline std::uint64_t stampNow(const Time* clock) { return clock ? clock->frame() : kNoFrame; }

/// Whether something stamped `stamp` counts time on `frame`. A kNoFrame stamp takes `frame`,
/// so it starts counting on the frame after the first pass that sees it.
inline bool countsOn(std::uint64_t& stamp, std::uint64_t frame) {
  if (stamp == kNoFrame) stamp = frame;
  return stamp != frame;
}

}  // namespace pf::detail
