#pragma once
// A handle to one running tween, for setting it up after it was made and for ending it early.
#include <cstdint>
#include <functional>

#include "platform/tween/ease.h"

namespace pf {

class Tweens;
namespace detail {
struct TweenRecord;
}

/// How a looping tween starts its next loop: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

/// Names one tween by id. Copies name the same tween. Every method is safe on a tween that
/// has ended, been killed or died with its target: it then does nothing (active() is false).
/// A handle must not outlive the Tweens that made it (the engine's lives as long as the game).
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tweens* tweens, std::uint64_t id) : tweens_(tweens), id_(id) {}

  /// The curve of each loop (Ease::Default unless set).
  TweenHandle& ease(Ease ease);
  /// Seconds to wait before starting (on the tween's own clock, scaled unless realTime()).
  /// The start value is read when the wait is over. No effect once the tween has started.
  TweenHandle& delay(float seconds);
  /// Plays `count` loops in all (-1: forever; 0 and 1: once). A Yoyo tween with an even count
  /// ends where it started.
  TweenHandle& loops(int count, LoopType type = LoopType::Restart);
  /// Called once, after the last loop, on the frame the end value is set; not on kill().
  TweenHandle& onComplete(std::function<void()> fn);
  /// Called on every frame the tween moves its value (after the value is set), including the last.
  TweenHandle& onUpdate(std::function<void()> fn);
  /// Runs on real time, ignoring the time scale (it moves on while the game is paused).
  TweenHandle& realTime(bool real = true);

  /// Jumps to the end value now, calls onComplete once and ends the tween.
  void complete();
  /// Ends the tween where it is, without any callback.
  void kill();
  /// Neither finished, killed, nor dead with its target.
  bool active() const;
  /// 0 for a handle that names no tween.
  std::uint64_t id() const { return id_; }

 private:
  /// The tween's record while it is still running, else null.
  detail::TweenRecord* live() const;

  Tweens* tweens_ = nullptr;
  std::uint64_t id_ = 0;
};

}  // namespace pf
