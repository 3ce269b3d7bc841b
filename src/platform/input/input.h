#pragma once
// The primary pointer (mouse button or first touch), as gameplay reads it each frame.
// Screen positions are pixels from the top-left corner of the screen, y downwards.
#include "platform/math/vec.h"

namespace pf {

class Input {
 public:
  /// The button went down on this frame.
  bool pointerPressedThisFrame() const { return pressedThisFrame_; }
  /// The button came up on this frame.
  bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
  /// The button is held.
  bool pointerHeld() const { return held_; }
  /// Where the pointer is, in screen pixels.
  Vec2 pointerPosition() const { return position_; }
  /// The back action was asked for on this frame (Escape on a keyboard, a phone's back button).
  bool backPressedThisFrame() const { return backThisFrame_; }

  /// Engine only: the interface took this frame's press (a button, a panel), so the world and
  /// the rest of the game do not see it.
  void consumePress() { pressedThisFrame_ = false; }

  // Fed by the window or the harness between frames; takes effect at the next frame.
  void pressAt(Vec2 screen) {
    pendingPosition_ = screen;
    pendingPress_ = true;
  }
  void moveTo(Vec2 screen) { pendingPosition_ = screen; }
  void release() { pendingRelease_ = true; }
  void pressBack() { pendingBack_ = true; }

  /// Engine only: makes the pending events this frame's state.
  void beginFrame() {
    backThisFrame_ = pendingBack_;
    pendingBack_ = false;
    pressedThisFrame_ = pendingPress_ && !held_;
    releasedThisFrame_ = pendingRelease_ && (held_ || pendingPress_);
    position_ = pendingPosition_;
    if (pendingPress_) held_ = true;
    if (pendingRelease_ && !pendingPress_) held_ = false;
    if (pendingRelease_ && pendingPress_) {
      // press and release queued for the same frame: the press is seen now, the release next frame
      pendingRelease_ = true;
      pendingPress_ = false;
      releasedThisFrame_ = false;
      return;
    }
    pendingPress_ = false;
    pendingRelease_ = false;
  }

 private:
  bool pressedThisFrame_ = false, releasedThisFrame_ = false, held_ = false;
  bool pendingPress_ = false, pendingRelease_ = false;
  bool backThisFrame_ = false, pendingBack_ = false;
  Vec2 position_, pendingPosition_;
};

}  // namespace pf
