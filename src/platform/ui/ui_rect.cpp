#include "platform/ui/ui_rect.h"

#include <cmath>

#include "platform/scene/object.h"
#include "platform/ui/canvas.h"

namespace pf {
namespace {

const UiRect* parentRect(const UiRect& rect) {
  for (const Object* o = rect.gameObject().parent(); o; o = o->parent())
    if (const UiRect* r = o->getComponent<UiRect>()) return r;
  return nullptr;
}

// The element's rectangle in canvas units with `unscaled` the size before any scale, which is
// what the anchors of the children measure.
struct Placed {
  CanvasRect rect;
  Vec2 unscaled;
};

Placed place(const UiRect& rect, int depth) {
  Placed parent{{{kCanvasWidth / 2, kCanvasHeight / 2}, {kCanvasWidth, kCanvasHeight}, {1, 1}},
                {kCanvasWidth, kCanvasHeight}};
  // A cycle cannot happen in the hierarchy; the depth cap only guards against absurd nesting.
  if (const UiRect* p = parentRect(rect); p && depth < 64) parent = place(*p, depth + 1);
  const Vec2 amin{rect.anchorMin.x, rect.anchorMin.y}, amax{rect.anchorMax.x, rect.anchorMax.y};
  const Vec2 span{(amax.x - amin.x) * parent.unscaled.x, (amax.y - amin.y) * parent.unscaled.y};
  const Vec2 unscaled{span.x + rect.size.x, span.y + rect.size.y};
  // The centre in the parent's own units, from the parent's centre.
  const Vec2 local{-parent.unscaled.x / 2 + (amin.x + amax.x) / 2 * parent.unscaled.x + rect.anchoredPosition.x,
                   -parent.unscaled.y / 2 + (amin.y + amax.y) / 2 * parent.unscaled.y + rect.anchoredPosition.y};
  const Vec3 own = rect.gameObject().localScale();
  Placed out;
  out.unscaled = unscaled;
  out.rect.scale = {parent.rect.scale.x * own.x, parent.rect.scale.y * own.y};
  out.rect.center = {parent.rect.center.x + local.x * parent.rect.scale.x,
                     parent.rect.center.y + local.y * parent.rect.scale.y};
  out.rect.size = {unscaled.x * out.rect.scale.x, unscaled.y * out.rect.scale.y};
  return out;
}

}  // namespace

void UiRect::fields(FieldVisitor& v) {
  field(v, "anchoredPosition", anchoredPosition);
  field(v, "size", size);
  field(v, "anchorMin", anchorMin);
  field(v, "anchorMax", anchorMax);
}

CanvasRect UiRect::canvasRect() const { return place(*this, 0).rect; }

Vec2 UiRect::screenCenter() const { return canvasFit().toScreen(canvasRect().center); }

bool UiRect::containsScreenPoint(Vec2 screen) const {
  const CanvasRect r = canvasRect();
  if (!(r.size.x > 0 && r.size.y > 0)) return false;
  const CanvasFit fit = canvasFit();
  const Vec2 centre = fit.toScreen(r.center);
  return std::fabs(screen.x - centre.x) <= r.size.x * fit.scale / 2 &&
         std::fabs(screen.y - centre.y) <= r.size.y * fit.scale / 2;
}

}  // namespace pf
