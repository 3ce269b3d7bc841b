#include "platform/ui/ui_rect.h"

#include <cmath>

#include "platform/ui/canvas.h"

namespace pf {

void UiRect::fields(FieldVisitor& v) {
  field(v, "anchoredPosition", anchoredPosition);
  field(v, "size", size);
}

Vec2 UiRect::screenCenter() const { return canvasFit().toScreen({anchoredPosition.x, anchoredPosition.y}); }

bool UiRect::containsScreenPoint(Vec2 screen) const {
  if (!(size.x > 0 && size.y > 0)) return false;
  const CanvasFit fit = canvasFit();
  const Vec2 centre = fit.toScreen({anchoredPosition.x, anchoredPosition.y});
  return std::fabs(screen.x - centre.x) <= size.x * fit.scale / 2 &&
         std::fabs(screen.y - centre.y) <= size.y * fit.scale / 2;
}

}  // namespace pf
