/*
 * Clamps progress to 0..1, then bends it: 0.25 becomes 0.4375 with OutQuad, 0.0625 with InQuad.
 */
#include "platform/tween/ease.h"

#include <algorithm>

namespace pf {

float applyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InQuad:
      return t * t;
  }
  return t;
}

}  // namespace pf
