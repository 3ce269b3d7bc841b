/*
 * Fits the reference canvas to a screen by the tighter of the two ratios and splits the leftover
 * space evenly.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/engine.h"

namespace pf {

CanvasFit canvasFit(float width, float height) {
  width = std::max(0.0f, width);
  height = std::max(0.0f, height);
  // On 1080 x 2400 this is min(1, 1.25) = 1, with an offset of (0, 240).
  const float scale = std::min(width / kCanvasWidth, height / kCanvasHeight);
  return {scale, {(width - kCanvasWidth * scale) / 2, (height - kCanvasHeight * scale) / 2}};
}

CanvasFit canvasFit() {
  const Engine& e = Engine::current();
  return canvasFit(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()));
}

}  // namespace pf
