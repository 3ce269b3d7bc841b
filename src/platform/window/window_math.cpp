/*
 * Undoes the letterbox by subtracting the bar, then dividing by the scale.
 */
#include <algorithm>

#include "platform/window/window.h"

namespace pf {

Vec2 Window::windowToGame(Vec2 window, Vec2 windowSize, Vec2 gameSize) {
  if (windowSize.x <= 0 || windowSize.y <= 0) return window;
  float scale = std::min(windowSize.x / gameSize.x, windowSize.y / gameSize.y);
  Vec2 offset{(windowSize.x - gameSize.x * scale) / 2, (windowSize.y - gameSize.y * scale) / 2};
  // A 720 x 1280 game in a 1440 x 1280 window has 360-wide bars: window x 360 gives 0, and x 0
  // gives -360, outside the game.
  return {(window.x - offset.x) / scale, (window.y - offset.y) / scale};
}

}  // namespace pf
