/*
 * Multiplies group alphas from an object up through its parents, so nested fades compound: 0.5
 * inside 0.5 gives 0.25.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/scene/object.h"

namespace pf {

void CanvasGroup::fields(FieldVisitor& v) { field(v, "alpha", alpha); }

float canvasAlphaOf(const Object& object) {
  float alpha = 1;
  for (const Object* o = &object; o; o = o->parent())
    for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
      if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
  return alpha;
}

}  // namespace pf
