#pragma once
// The two clocks the story endings wait on. Camera moves, tweens and delayed calls by name run
// on scaled time and hold while the game is paused; most steps of the endings wait on real time
// instead and go on while it is paused.
#include <functional>
#include <utility>

#include "platform/engine.h"
#include "platform/scene/entity.h"
#include "platform/timing/delayed_calls.h"

namespace story {

/// Calls `fn` after `seconds` of real time, whatever the time scale; never once `owner` is gone.
inline void afterRealSeconds(pf::Entity& owner, float seconds, std::function<void()> fn) {
  pf::engine().delayedCalls().afterRealSeconds(owner, seconds, std::move(fn));
}

/// Calls `fn` after `seconds` of scaled time (held while paused); never once `owner` is gone.
inline void afterSeconds(pf::Entity& owner, float seconds, std::function<void()> fn) {
  pf::engine().delayedCalls().afterSeconds(owner, seconds, std::move(fn));
}

}  // namespace story
